#pragma once

#include <cstdint>
#include <string>

#include "CreatorCodeTable.h"
#include "DesktopEntryIndex.h"
#include "FrontApplication.h"
#include "Locations.h"
#include "XcbHandles.h"

// The front application of an X11 desktop: the window that the window manager announces as
// active (the root window's _NET_ACTIVE_WINDOW), named by DesktopEntryIndex's rule from its
// _GTK_APPLICATION_ID and WM_CLASS, with the creator code that CreatorCodeTable gives that
// name. No X server, a broken connection, no active window or a window that went away
// answer false (all but the last with no application in front); the next call connects again. Wayland desktops do not announce their
// active window to clients, so there the answer is always false.
class X11FrontApplication : public FrontApplication {
 public:
  // Codes from the installation's mapping file (Locations::CreatorCodesPath, read on the
  // first call, once the program has settled its Company and Project names); names from the
  // desktop entries of the XDG data folders; the display of $DISPLAY.
  explicit X11FrontApplication(const Locations& locations);
  // display: an X display name such as ":1", or empty for $DISPLAY.
  X11FrontApplication(CreatorCodeTable creators, DesktopEntryIndex entries, std::string display = {});
  ~X11FrontApplication() override;
  X11FrontApplication(const X11FrontApplication&) = delete;
  X11FrontApplication& operator=(const X11FrontApplication&) = delete;

  bool Current(std::string& identifier, uint32_t& creator) override;
  bool NoneInFront() const override;

 private:
  bool Connect();

  const Locations* locations_ = nullptr;  // where the codes still have to be read from
  CreatorCodeTable creators_;
  DesktopEntryIndex entries_;
  std::string display_;
  XcbConnectionPtr connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
  xcb_atom_t gtkApplicationId_ = XCB_ATOM_NONE;
  bool none_ = false;
};
