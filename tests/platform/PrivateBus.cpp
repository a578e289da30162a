#include "PrivateBus.h"

#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>

namespace {
// The session configuration without its service folders.
constexpr const char* kNoServices = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}  // namespace

PrivateBus::PrivateBus(Services services) {
  QString config = QStringLiteral("--session");
  if (services == Services::None) {
    QFile file(config_.filePath(QStringLiteral("bus.conf")));
    if (!config_.isValid() || !file.open(QIODevice::WriteOnly) || file.write(kNoServices) < 0 || !file.flush()) {
      error_ = QStringLiteral("cannot write the bus configuration");
      return;
    }
    config = QStringLiteral("--config-file=") + file.fileName();
  }
  daemon_.setProgram(QStringLiteral("dbus-daemon"));
  daemon_.setArguments({config, QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  daemon_.setProcessChannelMode(QProcess::SeparateChannels);
  daemon_.start(QIODevice::ReadOnly);
  if (!daemon_.waitForStarted(10000)) {
    error_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
    return;
  }
  QByteArray out;
  QDeadlineTimer deadline(10000);
  while (!out.contains('\n') && !deadline.hasExpired() && daemon_.state() == QProcess::Running) {
    daemon_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    out += daemon_.readAllStandardOutput();
  }
  if (!out.contains('\n')) {
    error_ = QStringLiteral("dbus-daemon printed no address: ") + QString::fromLocal8Bit(daemon_.readAllStandardError());
    return;
  }
  address_ = QString::fromLocal8Bit(out.left(out.indexOf('\n'))).trimmed();
}

PrivateBus::~PrivateBus() {
  for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
  if (daemon_.state() != QProcess::NotRunning) {
    daemon_.kill();
    daemon_.waitForFinished(10000);
  }
}

QDBusConnection PrivateBus::Connect() {
  static int counter = 0;
  const QString name = QStringLiteral("private-bus-%1").arg(++counter);
  connections_.append(name);
  return QDBusConnection::connectToBus(address_, name);
}

bool PrivateBus::Flush(const QDBusConnection& connection) {
  QDBusMessage ping = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                    QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
  return connection.call(ping).type() == QDBusMessage::ReplyMessage;
}
