#pragma once

#include <string>

// The desktop's active window, named as the desktop names it. A desktop gives an application
// id (a Wayland app_id, a desktop file name) or an X11-style class and instance, or both.
struct ActiveWindowNames {
  std::string appId;
  std::string className;
  std::string instance;
};

// Where a session's desktop tells which window is active. Backends keep the answer from the
// desktop's own events, so asking costs no round trip.
class ActiveWindow {
 public:
  virtual ~ActiveWindow() = default;
  // False when no window is known to be active.
  virtual bool Current(ActiveWindowNames& names) = 0;
};
