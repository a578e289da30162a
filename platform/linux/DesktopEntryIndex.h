#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ParseWindowProperty.h"

// The installed desktop entries, for naming an X11 window's application the way the
// desktop names it. An application's identifier is, in this order:
//   1. the window's _GTK_APPLICATION_ID, when set (it is the desktop-entry id by the
//      toolkit's own rule);
//   2. the id of the entry whose StartupWMClass is the window's class name, or else its
//      instance name;
//   3. the id of an entry named like the class name, the class name in lower case, the
//      instance name or the instance name in lower case (first found);
//   4. the class name as it is, or the instance name when the class is empty;
//   5. " " for a window with neither, as for an application that is not a bundle.
// An entry id is the file's path below an "applications" folder with "/" turned into "-"
// and without ".desktop", as in "org.gimp.GIMP". Earlier folders hide later ones, as for
// the desktop's own menus; a Hidden entry hides the id without naming anything.
class DesktopEntryIndex {
 public:
  // An entry a user can start: its id and its name.
  struct Application {
    std::string id;
    std::string name;
    // The entry's Icon key: a theme icon name or an absolute file; empty without one.
    std::string icon;
  };

  // Entries come in precedence order: the first entry of an id wins.
  void Add(const std::string& id, const std::string& startupWMClass, bool hidden = false);
  // Adds every entry below dataDir/applications.
  void AddDataDir(const std::string& dataDir);
  // $XDG_DATA_HOME and then $XDG_DATA_DIRS, with their defaults, in precedence order.
  static std::vector<std::string> DataDirsFromEnvironment();
  // An index of every entry of those folders.
  static DesktopEntryIndex FromEnvironment();

  std::string Identify(std::string_view gtkApplicationId, const WmClass& wmClass) const;
  // A Wayland app_id or a desktop file name (".desktop" at its end is dropped): the entry of
  // that id when there is one, else
  // the app_id taken as a class by the rule above (toolkits without the desktop-entry
  // convention put their class there); " " when empty.
  std::string IdentifyAppId(std::string_view appId) const;
  // The entries read by AddDataDir that are applications shown to the user (not Hidden, not
  // NoDisplay), by id; an entry without a name is named by its id.
  std::vector<Application> Applications() const;

 private:
  const std::string* FindById(const std::string& id) const;

  std::map<std::string, bool, std::less<>> hiddenById_;
  std::map<std::string, std::string, std::less<>> idByWMClass_;
  std::map<std::string, std::string, std::less<>> nameById_;
  std::map<std::string, std::string, std::less<>> iconById_;
};
