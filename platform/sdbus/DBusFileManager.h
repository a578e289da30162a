#pragma once

#include <string>

#include "FileManager.h"
#include "Log.h"
#include "SdBusConnection.h"
#include "SdBusHandles.h"
#include "SdBusPendingCalls.h"

// The file manager and file search of the desktop on the session bus:
// - folders: org.freedesktop.FileManager1 ShowFolders (Nautilus, Dolphin, Nemo, Thunar,
//   Caja and most others), when the name has an owner or can be activated;
// - file search: GNOME Shell's overview, whose search field takes the typing, while GNOME
//   Shell runs; else KRunner (org.kde.krunner.App: query with the text, or display), when
//   it runs or can be activated. GNOME's search takes no text from outside.
// Calls go out without waiting for the answer; a refusal is logged when it comes.
class DBusFileManager : public FileManager {
 public:
  // The connection (the session bus) must outlive this object.
  DBusFileManager(Log& log, SdBusConnection& bus);
  ~DBusFileManager() override;
  DBusFileManager(const DBusFileManager&) = delete;
  DBusFileManager& operator=(const DBusFileManager&) = delete;

  bool ShowFolder(const std::string& folderUrl) override;
  bool OpenFileSearch(const std::string& text) override;

 private:
  bool Reachable(const char* name, bool activatable);
  SdBusMessage NewCall(const char* destination, const char* path, const char* interface, const char* member);
  void Send(SdBusMessage call, const std::string& what);

  Log& log_;
  SdBusConnection& bus_;
  SdBusPendingCalls pending_;
};
