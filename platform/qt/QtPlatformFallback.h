#pragma once

#include <string>
#include <vector>

// For a program that does its work without windows (it drives tablets, carries out
// functions): Qt is told to try the session's display platforms and then the offscreen one,
// so that a missing platform plugin, a compositor that is gone or an X server that does not
// answer costs the windows and the real screen layout, never the program (Qt aborts when no
// platform it is told to try starts).
class QtPlatformFallback {
 public:
  // Before the application object: sets QT_QPA_PLATFORM to the user's choice, or else to the
  // session's platforms (Wayland and X11 in the order Qt itself prefers), then "offscreen".
  QtPlatformFallback();

  // After the application object: when Qt runs on the offscreen platform though a display was
  // to be tried (or there is none at all), one line saying why and what is lost; else empty.
  std::string Line(const std::string& lost) const;
  // The same case's reasons alone, for a program that cannot go on without a window.
  std::string Why() const;

  // The platforms tried before "offscreen", in order (names as QT_QPA_PLATFORM gives them).
  const std::vector<std::string>& Tried() const { return tried_; }

 private:
  std::vector<std::string> tried_;
  bool askedForOffscreen_ = false;  // by the user, alone: nothing is lost to a failure
};
