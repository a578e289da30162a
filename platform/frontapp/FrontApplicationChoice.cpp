#include "FrontApplicationChoice.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Whether the colon-separated desktop list names this desktop (case as the desktops write it).
bool Names(std::string_view list, std::string_view desktop) {
  while (!list.empty()) {
    const size_t colon = list.find(':');
    if (list.substr(0, colon) == desktop) return true;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

FrontApplicationChoice::Session FrontApplicationChoice::Session::FromEnvironment() {
  return Session{Env("WAYLAND_DISPLAY"), Env("DISPLAY"), Env("XDG_CURRENT_DESKTOP")};
}

std::vector<FrontApplicationChoice::Source> FrontApplicationChoice::Candidates(const Session& session) {
  std::vector<Source> sources;
  if (!session.waylandDisplay.empty()) {
    if (Names(session.currentDesktop, "KDE")) sources.push_back(Source::KWin);
    if (Names(session.currentDesktop, "GNOME")) sources.push_back(Source::GnomeShell);
    sources.push_back(Source::Wlroots);
  }
  if (!session.x11Display.empty()) sources.push_back(Source::X11);
  return sources;
}

const char* FrontApplicationChoice::Describe(Source source) {
  switch (source) {
    case Source::Wlroots:
      return "the compositor's foreign-toplevel list (zwlr_foreign_toplevel_manager_v1)";
    case Source::KWin:
      return "KWin's active window, through a KWin script";
    case Source::GnomeShell:
      return "the GNOME Shell extension's focused application";
    case Source::X11:
      return "the X server's active window";
    case Source::None:
      break;
  }
  return "none";
}

FrontApplicationChoice FrontApplicationChoice::Choose(const Session& session, const Starter& start) {
  FrontApplicationChoice choice;
  std::string facts = session.waylandDisplay.empty() ? std::string("no Wayland session")
                                                         : "Wayland session \"" + session.waylandDisplay + "\"";
  facts += session.currentDesktop.empty() ? std::string(", no desktop named")
                                             : ", desktop \"" + session.currentDesktop + "\"";
  facts += session.x11Display.empty() ? std::string(", no X display") : ", X display \"" + session.x11Display + "\"";
  std::string refused;
  for (const Source source : Candidates(session)) {
    std::string why;
    if (start(source, why)) {
      choice.chosen_ = source;
      break;
    }
    refused += std::string("; not ") + Describe(source) + ": " + why;
  }
  if (choice.chosen_ == Source::None)
    choice.logLine_ = "Front application: unknown, every device keeps its global profile (" + facts + refused + ")";
  else
    choice.logLine_ = std::string("Front application: from ") + Describe(choice.chosen_) + " (" + facts + refused + ")";
  return choice;
}
