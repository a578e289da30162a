#include "DesktopEntryIndex.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "TestFolder.h"

namespace {

TEST(DesktopEntryIndex, IdentifierRule) {
  DesktopEntryIndex index;
  index.Add("org.gimp.GIMP", "gimp-2.10");
  index.Add("firefox-esr", "firefox-esr");
  index.Add("org.inkscape.Inkscape", "");
  index.Add("krita", "");
  index.Add("xterm", "");
  index.Add("Blender", "");
  struct Case {
    const char* what;
    const char* gtkId;
    WmClass wmClass;
    const char* identifier;
  } cases[] = {
      {"application id wins", "org.gnome.TextEditor", {"gnome-text-editor", "Gnome-text-editor"},
       "org.gnome.TextEditor"},
      {"class named by an entry's StartupWMClass", "", {"gimp", "gimp-2.10"}, "org.gimp.GIMP"},
      {"instance named by an entry's StartupWMClass", "", {"firefox-esr", "Firefox-esr"}, "firefox-esr"},
      {"entry named like the class", "", {"inkscape", "org.inkscape.Inkscape"}, "org.inkscape.Inkscape"},
      {"entry named like the class in lower case", "", {"krita-main", "Krita"}, "krita"},
      {"entry named like the instance", "", {"xterm", "XTerm"}, "xterm"},
      {"exact name before lower case", "", {"blender", "Blender"}, "Blender"},
      {"no entry: the class", "", {"scribus", "Scribus"}, "Scribus"},
      {"no entry, no class: the instance", "", {"mytool", ""}, "mytool"},
      {"nothing at all", "", {"", ""}, " "},
  };
  for (const Case& c : cases) EXPECT_EQ(index.Identify(c.gtkId, c.wmClass), c.identifier) << c.what;
}

TEST(DesktopEntryIndex, AppIdRule) {
  DesktopEntryIndex index;
  index.Add("org.gimp.GIMP", "gimp-2.10");
  index.Add("firefox-esr", "firefox-esr");
  index.Add("krita", "");
  index.Add("gone", "", true);
  struct Case {
    const char* what;
    const char* appId;
    const char* identifier;
  } cases[] = {
      {"an entry id stands", "org.gimp.GIMP", "org.gimp.GIMP"},
      {"a desktop file name is its id", "org.gimp.GIMP.desktop", "org.gimp.GIMP"},
      {"only a name before .desktop", ".desktop", ".desktop"},
      {"a class named by an entry's StartupWMClass", "gimp-2.10", "org.gimp.GIMP"},
      {"a class named like an entry in lower case", "Krita", "krita"},
      {"a hidden entry names nothing", "gone", "gone"},
      {"no entry: the app_id itself", "org.example.Sketch", "org.example.Sketch"},
      {"none at all", "", " "},
  };
  for (const Case& c : cases) EXPECT_EQ(index.IdentifyAppId(c.appId), c.identifier) << c.what;
}

TEST(DesktopEntryIndex, ReadsDataFoldersInPrecedenceOrder) {
  TestFolder user, system;
  user.Write("applications/org.gimp.GIMP.desktop",
             "[Desktop Entry]\nName=GIMP (mine)\nStartupWMClass = gimp-3.0\r\n");
  user.Write("applications/gone.desktop", "[Desktop Entry]\nHidden=true\n");
  system.Write("applications/org.gimp.GIMP.desktop", "[Desktop Entry]\nStartupWMClass=gimp-2.10\n");
  system.Write("applications/gone.desktop", "[Desktop Entry]\nStartupWMClass=Gone\n");
  system.Write("applications/kde/org.kde.krita.desktop",
               "# comment\n[Desktop Entry]\nStartupWMClass=krita\n[Desktop Action New]\nStartupWMClass=other\n");
  system.Write("applications/notes.txt", "[Desktop Entry]\nStartupWMClass=notes\n");

  DesktopEntryIndex index;
  index.AddDataDir(user.Path());
  index.AddDataDir(system.Path());
  index.AddDataDir(user.File("missing"));
  struct Case {
    const char* what;
    WmClass wmClass;
    const char* identifier;
  } cases[] = {
      {"the user's entry hides the system's", {"gimp", "gimp-3.0"}, "org.gimp.GIMP"},
      {"the hidden system class no longer names it", {"gimp", "gimp-2.10"}, "gimp-2.10"},
      {"hidden entry names nothing", {"gone", "Gone"}, "Gone"},
      {"sub-folder joins with a dash", {"krita", "krita"}, "kde-org.kde.krita"},
      {"action groups are not the entry", {"other", "other"}, "other"},
      {"only .desktop files", {"notes", "notes"}, "notes"},
  };
  for (const Case& c : cases) EXPECT_EQ(index.Identify("", c.wmClass), c.identifier) << c.what;
}

TEST(DesktopEntryIndex, ListsTheApplicationsAUserIsShownByIdAndName) {
  TestFolder user, system;
  user.Write("applications/org.gimp.GIMP.desktop", "[Desktop Entry]\nType=Application\nName=GIMP (mine)\n");
  user.Write("applications/gone.desktop", "[Desktop Entry]\nHidden=true\n");
  system.Write("applications/org.gimp.GIMP.desktop", "[Desktop Entry]\nName=GIMP\n");
  system.Write("applications/gone.desktop", "[Desktop Entry]\nName=Gone\n");
  system.Write("applications/helper.desktop", "[Desktop Entry]\nName=Helper\nNoDisplay=true\n");
  system.Write("applications/site.desktop", "[Desktop Entry]\nType=Link\nName=Site\n");
  system.Write("applications/kde/org.kde.krita.desktop", "[Desktop Entry]\nName=Krita\n[Desktop Action New]\nName=New\n");
  system.Write("applications/bare.desktop", "[Desktop Entry]\nExec=bare\n");
  DesktopEntryIndex index;
  index.AddDataDir(user.Path());
  index.AddDataDir(system.Path());
  std::vector<std::pair<std::string, std::string>> listed;
  for (const auto& application : index.Applications()) listed.emplace_back(application.id, application.name);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                        {"bare", "bare"}, {"kde-org.kde.krita", "Krita"}, {"org.gimp.GIMP", "GIMP (mine)"}}));
}

TEST(DesktopEntryIndex, GivesEachApplicationTheIconOfTheEntryThatWins) {
  TestFolder user, system;
  user.Write("applications/org.gimp.GIMP.desktop", "[Desktop Entry]\nName=GIMP\nIcon=gimp-mine\n");
  system.Write("applications/org.gimp.GIMP.desktop", "[Desktop Entry]\nName=GIMP\nIcon=gimp\n");
  system.Write("applications/bare.desktop", "[Desktop Entry]\nName=Bare\n[Desktop Action New]\nIcon=other\n");
  DesktopEntryIndex index;
  index.AddDataDir(user.Path());
  index.AddDataDir(system.Path());
  std::vector<std::pair<std::string, std::string>> icons;
  for (const auto& application : index.Applications()) icons.emplace_back(application.id, application.icon);
  EXPECT_EQ(icons, (std::vector<std::pair<std::string, std::string>>{{"bare", ""}, {"org.gimp.GIMP", "gimp-mine"}}));
}

TEST(DesktopEntryIndex, DataFoldersFromTheEnvironment) {
  {
    ScopedEnv home("HOME", "/home/ann");
    ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnv dataDirs("XDG_DATA_DIRS", nullptr);
    EXPECT_EQ(DesktopEntryIndex::DataDirsFromEnvironment(),
              (std::vector<std::string>{"/home/ann/.local/share", "/usr/local/share/", "/usr/share/"}));
  }
  {
    ScopedEnv dataHome("XDG_DATA_HOME", "/data/home");
    ScopedEnv dataDirs("XDG_DATA_DIRS", "/opt/share::/usr/share");
    EXPECT_EQ(DesktopEntryIndex::DataDirsFromEnvironment(),
              (std::vector<std::string>{"/data/home", "/opt/share", "/usr/share"}));
  }
}

}  // namespace
