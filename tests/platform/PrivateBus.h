#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A bus of our own: a dbus-daemon child started with the session configuration, and named
// connections to it. The destructor closes the connections and kills the daemon, so a
// failing test leaves nothing behind.
class PrivateBus {
 public:
  // Which services the bus starts when asked for: the installed ones (the session's own
  // configuration), or none, so that a desktop shell on it leaves no helper running.
  enum class Services { Installed, None };
  explicit PrivateBus(Services services = Services::Installed);
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool Started() const { return !address_.isEmpty(); }
  const QString& Address() const { return address_; }
  // Why the daemon did not start.
  const QString& Error() const { return error_; }
  // A new connection with a name unique in the program.
  QDBusConnection Connect();
  // Waits until the bus has handled everything this connection sent before.
  static bool Flush(const QDBusConnection& connection);

 private:
  QTemporaryDir config_;
  QProcess daemon_;
  QString address_;
  QString error_;
  QStringList connections_;
};
