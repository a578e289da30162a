#include "DBusFileManager.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>

namespace {
const QString kFileManagerName = QStringLiteral("org.freedesktop.FileManager1");
const QString kFileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString kGnomeShellName = QStringLiteral("org.gnome.Shell");
const QString kGnomeShellPath = QStringLiteral("/org/gnome/Shell");
const QString kKRunnerName = QStringLiteral("org.kde.krunner");
const QString kKRunnerPath = QStringLiteral("/App");
const QString kKRunnerInterface = QStringLiteral("org.kde.krunner.App");
}  // namespace

DBusFileManager::DBusFileManager(Log& log) : DBusFileManager(log, QDBusConnection::sessionBus()) {}

DBusFileManager::DBusFileManager(Log& log, QDBusConnection bus)
    : log_(log), bus_(std::move(bus)), pending_(std::make_unique<QObject>()) {}

DBusFileManager::~DBusFileManager() = default;

bool DBusFileManager::Reachable(const QString& name, bool activatable) const {
  if (!bus_.isConnected()) return false;
  QDBusConnectionInterface* daemon = bus_.interface();
  if (!daemon) return false;
  const QDBusReply<bool> owned = daemon->isServiceRegistered(name);
  if (owned.isValid() && owned.value()) return true;
  if (!activatable) return false;
  const QDBusReply<QStringList> names = daemon->activatableServiceNames();
  return names.isValid() && names.value().contains(name);
}

void DBusFileManager::Send(const QDBusMessage& call, const std::string& what) {
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), pending_.get());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, pending_.get(),
                   [this, what](QDBusPendingCallWatcher* finished) {
                     if (finished->isError())
                       log_.Write(Log::Sink::System, what + " refused: " + finished->error().name().toStdString() +
                                                         ": " + finished->error().message().toStdString());
                     finished->deleteLater();
                   });
}

bool DBusFileManager::ShowFolder(const std::string& folderUrl) {
  if (!Reachable(kFileManagerName, true)) return false;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kFileManagerName, kFileManagerPath, kFileManagerName, QStringLiteral("ShowFolders"));
  call << QStringList{QString::fromStdString(folderUrl)} << QString();  // no start-up notification id
  Send(call, "File manager: ShowFolders");
  return true;
}

bool DBusFileManager::OpenFileSearch(const std::string& text) {
  if (Reachable(kGnomeShellName, false)) {
    QDBusMessage call = QDBusMessage::createMethodCall(kGnomeShellName, kGnomeShellPath,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Set"));
    call << kGnomeShellName << QStringLiteral("OverviewActive") << QVariant::fromValue(QDBusVariant(true));
    Send(call, "File search: GNOME Shell's overview");
    return true;
  }
  if (Reachable(kKRunnerName, true)) {
    QDBusMessage call = QDBusMessage::createMethodCall(kKRunnerName, kKRunnerPath, kKRunnerInterface,
                                                       text.empty() ? QStringLiteral("display") : QStringLiteral("query"));
    if (!text.empty()) call << QString::fromStdString(text);
    Send(call, "File search: KRunner");
    return true;
  }
  return false;
}
