#pragma once

#include <string>

#include "ActiveWindow.h"
#include "Clock.h"
#include "Log.h"
#include "RateLimitedLog.h"
#include "SdBusConnection.h"
#include "SdBusHandles.h"
#include "SdBusNameOwner.h"
#include "SdBusPendingCalls.h"

// The focused window of GNOME Shell, which tells no client which window is focused, from
// the suite's GNOME Shell extension (data/gnome-shell/extensions/). The extension exports
// on GNOME Shell's own session-bus name (org.gnome.Shell), path kPath, interface kInterface:
//   GetFocusedApp() -> (s)        the focused window's application id, "" when none
//   signal FocusedAppChanged(s)   the same, whenever it changes
// The id is the desktop entry id ("org.gimp.GIMP") or, for a window of no installed
// application, its class or app_id. Only signals from the owner of org.gnome.Shell count.
// Everything arrives on the program's own loop (an sd-bus connection, no reader thread). What
// a restart writes to the log is rate-limited, as anybody may take the name once it is free.
class GnomeShellActiveWindow : public ActiveWindow {
 public:
  static constexpr const char* kExtensionUuid = "focused-app@tabletsuite.tavrin";
  // The same extension in the format of GNOME 43 and 44.
  static constexpr const char* kLegacyExtensionUuid = "focused-app-legacy@tabletsuite.tavrin";
  static constexpr const char* kService = "org.gnome.Shell";
  static constexpr const char* kPath = "/org/tavrin/TabletSuite/FocusedApp";
  static constexpr const char* kInterface = "org.tavrin.TabletSuite.FocusedApp";
  static constexpr size_t kMaxAppId = 1024;

  // clock: the rate of log lines. The connection must outlive this object.
  GnomeShellActiveWindow(Log& log, Clock& clock, SdBusConnection& bus);
  ~GnomeShellActiveWindow() override;
  GnomeShellActiveWindow(const GnomeShellActiveWindow&) = delete;
  GnomeShellActiveWindow& operator=(const GnomeShellActiveWindow&) = delete;

  // Asks the extension once, waiting for its answer; false, with a reason that names the
  // extension, when it does not answer as it should.
  bool Start(std::string& why);
  bool Current(ActiveWindowNames& names) override;

 private:
  // Takes an answer or a signal of the extension; false when it is not one string.
  bool Take(sd_bus_message* message);
  void AskAgain();
  void OnShellOwnerChanged(const std::string& newOwner);

  RateLimitedLog restarts_;
  SdBusConnection& bus_;
  SdBusSlot changes_;
  SdBusNameOwner shell_;
  SdBusPendingCalls pending_;
  bool known_ = false;
  std::string appId_;
};
