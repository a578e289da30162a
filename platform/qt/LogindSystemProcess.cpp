#include "LogindSystemProcess.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <string_view>

namespace {

struct LogindRequest {
  std::string_view eventId;
  const char* method;
};

constexpr LogindRequest kRequests[] = {
    {"shut", "PowerOff"},
    {"rest", "Reboot"},
    {"slep", "Suspend"},
};

const char* MethodFor(std::string_view eventId) {
  for (const LogindRequest& request : kRequests)
    if (request.eventId == eventId) return request.method;
  return nullptr;
}

}  // namespace

LogindSystemProcess::LogindSystemProcess(Log& log) : LogindSystemProcess(log, QDBusConnection::systemBus()) {}

LogindSystemProcess::LogindSystemProcess(Log& log, QDBusConnection bus)
    : log_(log), bus_(std::move(bus)), pending_(std::make_unique<QObject>()) {}

LogindSystemProcess::~LogindSystemProcess() = default;

int LogindSystemProcess::Send(const std::string& eventId) {
  const char* method = MethodFor(eventId);
  if (!method) {
    log_.Write(Log::Sink::System, "System process: unknown request \"" + eventId + "\"");
    return kErrorUnknownRequest;
  }
  if (!bus_.isConnected()) {
    log_.Write(Log::Sink::System, "System process: \"" + eventId + "\" not sent: no system bus (" +
                                      bus_.lastError().message().toStdString() + ")");
    return kErrorNoSystemProcess;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QString::fromLatin1(method));
  call << false;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), pending_.get());
  const std::string methodName = method;
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, pending_.get(),
                   [this, methodName](QDBusPendingCallWatcher* finished) {
                     if (finished->isError())
                       log_.Write(Log::Sink::System, "System process: " + methodName + " refused: " +
                                                         finished->error().name().toStdString() + ": " +
                                                         finished->error().message().toStdString());
                     finished->deleteLater();
                   });
  return 0;
}
