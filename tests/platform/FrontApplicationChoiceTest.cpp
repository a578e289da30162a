#include "FrontApplicationChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Source = FrontApplicationChoice::Source;

TEST(FrontApplicationChoice, SessionAndAnswersPickTheSource) {
  const Source W = Source::Wlroots, K = Source::KWin, G = Source::GnomeShell, X = Source::X11, N = Source::None;
  struct Case {
    const char* what;
    FrontApplicationChoice::Session session;  // WAYLAND_DISPLAY, DISPLAY, XDG_CURRENT_DESKTOP
    std::set<Source> answering;
    std::vector<Source> tried;
    Source chosen;
  } cases[] = {
      {"sway", {"wayland-1", "", "sway"}, {W}, {W}, W},
      {"Hyprland with Xwayland", {"wayland-1", ":0", "Hyprland"}, {W, X}, {W}, W},
      {"wlroots desktop without a name", {"wayland-0", "", ""}, {W}, {W}, W},
      {"KDE Plasma", {"wayland-0", ":1", "KDE"}, {K, X}, {K}, K},
      {"KDE without KWin's scripting: Xwayland", {"wayland-0", ":1", "KDE"}, {X}, {K, W, X}, X},
      {"GNOME with the extension", {"wayland-0", ":0", "GNOME"}, {G, X}, {G}, G},
      {"Ubuntu's GNOME list", {"wayland-0", ":0", "ubuntu:GNOME"}, {G, X}, {G}, G},
      {"GNOME without the extension: Xwayland", {"wayland-0", ":0", "GNOME"}, {X}, {G, W, X}, X},
      {"GNOME without extension or Xwayland", {"wayland-0", "", "GNOME"}, {}, {G, W}, N},
      {"a desktop only named alike is not GNOME", {"wayland-0", "", "GNOME-Flashback-ish"}, {W}, {W}, W},
      {"Wayland compositor without any list", {"wayland-0", ":0", "weston"}, {X}, {W, X}, X},
      {"X11 session", {"", ":0", "XFCE"}, {X}, {X}, X},
      {"X11 session of KDE: no KWin script", {"", ":0", "KDE"}, {K, X}, {X}, X},
      {"the console", {"", "", ""}, {W, K, G, X}, {}, N},
  };
  for (const Case& c : cases) {
    std::vector<Source> tried;
    const FrontApplicationChoice choice = FrontApplicationChoice::Choose(c.session, [&](Source s, std::string& why) {
      tried.push_back(s);
      why = "refused in the test";
      return c.answering.count(s) != 0;
    });
    EXPECT_EQ(choice.Chosen(), c.chosen) << c.what;
    EXPECT_EQ(tried, c.tried) << c.what;
  }
}

TEST(FrontApplicationChoice, OneLineSaysWhichSourceAndWhy) {
  const FrontApplicationChoice x11 = FrontApplicationChoice::Choose(
      {"wayland-0", ":0", "GNOME"}, [](Source s, std::string& why) {
        if (s == Source::GnomeShell) why = "the GNOME Shell extension \"x@y\" does not answer";
        if (s == Source::Wlroots) why = "the compositor offers no zwlr_foreign_toplevel_manager_v1";
        return s == Source::X11;
      });
  const std::string& line = x11.LogLine();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.rfind("Front application: from the X server's active window", 0), 0u) << line;
  for (const char* part : {"Wayland session \"wayland-0\"", "desktop \"GNOME\"", "extension \"x@y\" does not answer",
                           "offers no zwlr_foreign_toplevel_manager_v1"})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;

  const FrontApplicationChoice none =
      FrontApplicationChoice::Choose({"", "", ""}, [](Source, std::string&) { return true; });
  EXPECT_EQ(none.LogLine().rfind("Front application: unknown, every device keeps its global profile", 0), 0u)
      << none.LogLine();
}

}  // namespace
