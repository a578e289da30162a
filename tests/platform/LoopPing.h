#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <string>

#include "PrivateBus.h"
#include "QtTestApp.h"

// Whether the connection of this unique name has handled everything the bus passed it before:
// sd-bus answers a ping in turn, on the loop the test spins meanwhile.
inline bool Handled(PrivateBus& bus, const std::string& uniqueName) {
  QDBusConnection pinger = bus.Connect();
  QDBusPendingCallWatcher ping(pinger.asyncCall(
      QDBusMessage::createMethodCall(QString::fromStdString(uniqueName), QStringLiteral("/"),
                                     QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"))));
  return SpinUntil([&] { return ping.isFinished(); }) && !ping.isError();
}
