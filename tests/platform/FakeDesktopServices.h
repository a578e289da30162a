#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// Stand-ins for the desktop's file manager, KRunner and GNOME Shell on a test bus; each
// records the calls it gets.
class FakeFileManager1 : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

 public:
  std::vector<QStringList> shownFolders;
  std::vector<QString> startupIds;

 public slots:
  void ShowFolders(const QStringList& uris, const QString& startupId) {
    shownFolders.push_back(uris);
    startupIds.push_back(startupId);
  }
  void ShowItems(const QStringList&, const QString&) {}
  void ShowItemProperties(const QStringList&, const QString&) {}
};

class FakeKRunner : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.krunner.App")

 public:
  std::vector<std::string> calls;

 public slots:
  void display() { calls.push_back("display"); }
  void query(const QString& term) { calls.push_back("query " + term.toStdString()); }
};

class FakeGnomeShell : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell")
  Q_PROPERTY(bool OverviewActive READ OverviewActive WRITE SetOverviewActive)

 public:
  bool OverviewActive() const { return overviewActive; }
  void SetOverviewActive(bool active) {
    overviewActive = active;
    ++overviewSets;
  }
  bool overviewActive = false;
  int overviewSets = 0;
};

// Puts the object on the bus under the name, on a connection of its own.
inline bool Offer(QDBusConnection connection, QObject& object, const QString& path, const QString& name) {
  return connection.registerObject(path, &object,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) &&
         connection.registerService(name);
}
