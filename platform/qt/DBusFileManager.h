#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <memory>
#include <string>

#include "FileManager.h"
#include "Log.h"

// The file manager and file search of the desktop on the session bus:
// - folders: org.freedesktop.FileManager1 ShowFolders (Nautilus, Dolphin, Nemo, Thunar,
//   Caja and most others), when the name has an owner or can be activated;
// - file search: GNOME Shell's overview, whose search field takes the typing, while GNOME
//   Shell runs; else KRunner (org.kde.krunner.App: query with the text, or display), when
//   it runs or can be activated. GNOME's search takes no text from outside.
// Calls go out without waiting for the answer; a refusal is logged when it comes.
class DBusFileManager : public FileManager {
 public:
  explicit DBusFileManager(Log& log);  // the session bus
  DBusFileManager(Log& log, QDBusConnection bus);
  ~DBusFileManager() override;
  DBusFileManager(const DBusFileManager&) = delete;
  DBusFileManager& operator=(const DBusFileManager&) = delete;

  bool ShowFolder(const std::string& folderUrl) override;
  bool OpenFileSearch(const std::string& text) override;

 private:
  bool Reachable(const QString& name, bool activatable) const;
  void Send(const QDBusMessage& call, const std::string& what);

  Log& log_;
  QDBusConnection bus_;
  // Parent of the watchers of unanswered calls, so none outlives this object.
  std::unique_ptr<QObject> pending_;
};
