/*
 * Subscribes to the login manager's sleep signal and runs the registered handlers when it reports
 * that the machine is awake. The constructor makes the subscription, the slot filters each
 * message, and listening_ records whether there is a subscription for the destructor to undo.
 */
#include "QtSystemEvents.h"

#include <QDBusMessage>
#include <QString>

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSignal = QStringLiteral("PrepareForSleep");
}  // namespace

QtSystemEvents::QtSystemEvents(Log& log) : QtSystemEvents(log, QDBusConnection::systemBus()) {}

QtSystemEvents::QtSystemEvents(Log& log, QDBusConnection bus) : bus_(std::move(bus)) {
  if (!bus_.isConnected()) {
    log.Write(Log::Sink::System, "System events: no system bus (" + bus_.lastError().message().toStdString() +
                                     "); wake from sleep is not observed");
    return;
  }
  listening_ = bus_.connect(kService, kPath, kInterface, kSignal, this, SLOT(OnPrepareForSleep(QDBusMessage)));
  if (!listening_) log.Write(Log::Sink::System, "System events: cannot listen to the login manager; wake is not observed");
}

QtSystemEvents::~QtSystemEvents() {
  if (listening_) bus_.disconnect(kService, kPath, kInterface, kSignal, this, SLOT(OnPrepareForSleep(QDBusMessage)));
}

void QtSystemEvents::OnWake(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

// The signature check comes first: it guarantees the one boolean argument that at(0) reads.
void QtSystemEvents::OnPrepareForSleep(const QDBusMessage& message) {
  // true: about to sleep; false: awake again. Anything else is not the login manager's.
  if (message.signature() != QLatin1String("b") || message.arguments().at(0).toBool()) return;
  // Runs over a copy, as a handler that calls OnWake would grow handlers_ and invalidate the
  // loop's iterators.
  auto handlers = handlers_;
  for (auto& h : handlers) h();
}
