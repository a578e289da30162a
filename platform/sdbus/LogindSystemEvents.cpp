#include "LogindSystemEvents.h"

namespace {
constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kInterface = "org.freedesktop.login1.Manager";
constexpr const char* kSignal = "PrepareForSleep";
}  // namespace

LogindSystemEvents::LogindSystemEvents(Log& log, SdBusConnection& bus) {
  if (!bus.Connected()) {
    log.Write(Log::Sink::System, "System events: no system bus (" + bus.Error() + "); wake from sleep is not observed");
    return;
  }
  const std::string rule = std::string("type='signal',sender='") + kService + "',path='" + kPath + "',interface='" +
                           kInterface + "',member='" + kSignal + "'";
  auto onSignal = [](sd_bus_message* m, void* self, sd_bus_error*) {
    static_cast<LogindSystemEvents*>(self)->OnPrepareForSleep(m);
    return 0;
  };
  sd_bus_slot* slot = nullptr;
  if (!login_.Follow(bus.Get(), kService) || sd_bus_add_match(bus.Get(), &slot, rule.c_str(), onSignal, this) < 0) {
    log.Write(Log::Sink::System, "System events: cannot listen to the login manager; wake is not observed");
    return;
  }
  match_.reset(slot);
  // The waits above may have read signals into sd-bus's queue, where the descriptor does not
  // show them.
  bus.Kick();
}

LogindSystemEvents::~LogindSystemEvents() = default;

void LogindSystemEvents::OnWake(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

void LogindSystemEvents::OnPrepareForSleep(sd_bus_message* message) {
  // true: about to sleep; false: awake again. Anything else is not the login manager's.
  int sleeping = 1;
  if (!login_.Owns(sd_bus_message_get_sender(message)) || sd_bus_message_has_signature(message, "b") <= 0 ||
      sd_bus_message_read_basic(message, 'b', &sleeping) <= 0 || sleeping)
    return;
  auto handlers = handlers_;
  for (auto& h : handlers) h();
}
