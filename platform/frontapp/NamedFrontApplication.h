#pragma once

#include <cstdint>
#include <string>

#include "ActiveWindow.h"
#include "CreatorCodeTable.h"
#include "DesktopEntryIndex.h"
#include "FrontApplication.h"
#include "Locations.h"

// The front application of a desktop that names its active window (a Wayland compositor, a
// desktop shell): the identifier by DesktopEntryIndex's rules, from the application id when
// the desktop gives one, else from the class and instance, with the creator code that
// CreatorCodeTable gives it; the same answer the X server's windows get, so one profile
// works on every desktop. No active window answers false, and that is no application in
// front.
class NamedFrontApplication : public FrontApplication {
 public:
  // Codes from the installation's mapping file, read on the first call (once the program has
  // settled its Company and Project names); names from the XDG data folders' entries.
  NamedFrontApplication(ActiveWindow& window, const Locations& locations);
  NamedFrontApplication(ActiveWindow& window, CreatorCodeTable creators, DesktopEntryIndex entries);

  bool Current(std::string& identifier, uint32_t& creator) override;
  bool NoneInFront() const override;

 private:
  ActiveWindow& window_;
  const Locations* locations_ = nullptr;  // where the codes still have to be read from
  CreatorCodeTable creators_;
  DesktopEntryIndex entries_;
  ActiveWindowNames names_;  // kept, so that a tick reuses its buffers
  bool none_ = false;
};
