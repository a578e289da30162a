#pragma once

#include <QDBusConnection>
#include <QObject>
#include <map>
#include <string>

#include "Log.h"
#include "Notifications.h"

class QDBusMessage;

// Notifications between the programs as one broadcast signal on a D-Bus bus:
//   path kPath, interface kInterface, member kSignal, arguments (s name, a{sv} userInfo).
// The full name already carries the installation's prefix, so observers match it exactly and
// programs of another installation never see each other's traffic.
//
// A process hears its own posts, as every observer of the original distributed centre did:
// the signal goes out through the bus and comes back like anybody else's, so delivery is
// always later, on the event loop, and in the order the bus carried the messages.
//
// Signals that do not fit (other argument types, empty name, values that cannot be read) are
// dropped with one log line.
class DBusNotificationCenter : public QObject, public Notifications {
  Q_OBJECT

 public:
  static constexpr const char* kInterface = "org.tavrin.TabletSuite.Notifications";
  static constexpr const char* kPath = "/org/tavrin/TabletSuite";
  static constexpr const char* kSignal = "Notification";

  // Posts and listens on the session bus.
  explicit DBusNotificationCenter(Log& log);
  DBusNotificationCenter(Log& log, QDBusConnection bus);
  ~DBusNotificationCenter() override;
  DBusNotificationCenter(const DBusNotificationCenter&) = delete;
  DBusNotificationCenter& operator=(const DBusNotificationCenter&) = delete;

  void Post(const std::string& name, const PlistDict& userInfo) override;
  ObserverId Observe(const std::string& name, Handler handler) override;
  void RemoveObserver(ObserverId id) override;

 private slots:
  void OnBusSignal(const QDBusMessage& message);

 private:
  struct Observer {
    std::string name;
    Handler handler;
  };
  void Drop(const QDBusMessage& message, const char* why);

  Log& log_;
  QDBusConnection bus_;
  bool listening_ = false;
  ObserverId next_ = 1;
  std::map<ObserverId, Observer> observers_;
};
