#include "DBusNotificationCenter.h"

#include <QDBusMessage>
#include <QString>
#include <vector>

#include "PlistToDBus.h"

namespace {
const QString kBusSignature = QStringLiteral("sa{sv}");
}

DBusNotificationCenter::DBusNotificationCenter(Log& log) : DBusNotificationCenter(log, QDBusConnection::sessionBus()) {}

DBusNotificationCenter::DBusNotificationCenter(Log& log, QDBusConnection bus) : log_(log), bus_(std::move(bus)) {
  if (!bus_.isConnected()) {
    log_.Write(Log::Sink::System, "Notifications: no D-Bus connection (" + bus_.lastError().message().toStdString() +
                                      "); nothing is posted or received");
    return;
  }
  // Any sender: the signal is ours by path, interface and member; the name is checked here.
  listening_ = bus_.connect(QString(), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                            QString::fromLatin1(kSignal), this, SLOT(OnBusSignal(QDBusMessage)));
  if (!listening_) log_.Write(Log::Sink::System, "Notifications: cannot listen on the bus; nothing is received");
}

DBusNotificationCenter::~DBusNotificationCenter() {
  if (listening_)
    bus_.disconnect(QString(), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                    QString::fromLatin1(kSignal), this, SLOT(OnBusSignal(QDBusMessage)));
}

void DBusNotificationCenter::Post(const std::string& name, const PlistDict& userInfo) {
  if (!bus_.isConnected()) return;
  std::optional<QVariantMap> info = PlistDictToDBus(userInfo);
  if (!info) {
    log_.Write(Log::Sink::System, "Notifications: " + name + " not posted: its user information has no D-Bus form");
    return;
  }
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                                   QString::fromLatin1(kSignal));
  signal << QString::fromStdString(name) << QVariant(*info);
  if (!bus_.send(signal)) log_.Write(Log::Sink::System, "Notifications: " + name + " not posted: the bus refused it");
}

Notifications::ObserverId DBusNotificationCenter::Observe(const std::string& name, Handler handler) {
  ObserverId id = next_++;
  observers_[id] = Observer{name, std::move(handler)};
  return id;
}

void DBusNotificationCenter::RemoveObserver(ObserverId id) { observers_.erase(id); }

void DBusNotificationCenter::Drop(const QDBusMessage& message, const char* why) {
  log_.Write(Log::Sink::System, "Notifications: dropped a signal from " + message.service().toStdString() +
                                    " (signature \"" + message.signature().toStdString() + "\"): " + why);
}

void DBusNotificationCenter::OnBusSignal(const QDBusMessage& message) {
  if (message.signature() != kBusSignature) return Drop(message, "wrong argument types");
  const QList<QVariant> args = message.arguments();
  const std::string name = args.at(0).toString().toStdString();
  if (name.empty()) return Drop(message, "empty name");

  std::vector<ObserverId> ids;
  for (const auto& [id, obs] : observers_)
    if (obs.name == name) ids.push_back(id);
  // Not for us: the other programs' traffic is normal and not worth a line.
  if (ids.empty()) return;

  std::optional<PlistDict> userInfo = PlistDictFromDBus(args.at(1));
  if (!userInfo) return Drop(message, "user information cannot be read");

  // Handlers may subscribe, unsubscribe or post while we deliver.
  for (ObserverId id : ids) {
    auto it = observers_.find(id);
    if (it == observers_.end()) continue;
    Handler handler = it->second.handler;
    handler(name, *userInfo);
  }
}
