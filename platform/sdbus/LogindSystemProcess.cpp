#include "LogindSystemProcess.h"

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

LogindSystemProcess::LogindSystemProcess(Log& log, SdBusConnection& bus) : log_(log), bus_(bus) {}

LogindSystemProcess::~LogindSystemProcess() = default;

int LogindSystemProcess::Send(const std::string& eventId) {
  const char* method = MethodFor(eventId);
  if (!method) {
    log_.Write(Log::Sink::System, "System process: unknown request \"" + eventId + "\"");
    return kErrorUnknownRequest;
  }
  sd_bus_message* raw = nullptr;
  if (!bus_.Connected() ||
      sd_bus_message_new_method_call(bus_.Get(), &raw, "org.freedesktop.login1", "/org/freedesktop/login1",
                                     "org.freedesktop.login1.Manager", method) < 0) {
    log_.Write(Log::Sink::System, "System process: \"" + eventId + "\" not sent: no system bus (" + bus_.Error() + ")");
    return kErrorNoSystemProcess;
  }
  SdBusMessage call(raw);
  const std::string methodName = method;
  auto then = [this, methodName](sd_bus_message* reply) {
    if (const std::string problem = SdBusPendingCalls::Problem(reply); !problem.empty())
      log_.Write(Log::Sink::System, "System process: " + methodName + " refused: " + problem);
  };
  const int interactive = 0;
  if (sd_bus_message_append_basic(raw, 'b', &interactive) < 0 || !pending_.Call(bus_.Get(), raw, 0, then)) {
    log_.Write(Log::Sink::System, "System process: \"" + eventId + "\" not sent: the bus refused it");
    return kErrorNoSystemProcess;
  }
  bus_.Kick();
  return 0;
}
