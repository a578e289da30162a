#pragma once

#include <functional>
#include <string>
#include <vector>

// Which backend tells the agent the front application, picked once at start-up from the
// session: on Wayland the desktop's own source (KWin for KDE Plasma, the GNOME Shell
// extension for GNOME, else the wlroots foreign-toplevel list; the list too when the first
// does not start), then the X server (Xwayland or an X11 session) when $DISPLAY is set, then
// none. The log line says which source is used and why the ones before it were not.
class FrontApplicationChoice {
 public:
  enum class Source { Wlroots, KWin, GnomeShell, X11, None };

  struct Session {
    std::string waylandDisplay;  // $WAYLAND_DISPLAY
    std::string x11Display;      // $DISPLAY
    std::string currentDesktop;  // $XDG_CURRENT_DESKTOP, a colon-separated list
    static Session FromEnvironment();
  };

  // Starts a source; false, with the reason, when it cannot answer on this session.
  using Starter = std::function<bool(Source source, std::string& why)>;

  // Tries the session's sources in order; None when none starts (never tried).
  static FrontApplicationChoice Choose(const Session& session, const Starter& start);
  static std::vector<Source> Candidates(const Session& session);
  static const char* Describe(Source source);

  Source Chosen() const { return chosen_; }
  const std::string& LogLine() const { return logLine_; }

 private:
  Source chosen_ = Source::None;
  std::string logLine_;
};
