#include "SdBusConnection.h"

#include <poll.h>

#include <cstring>
#include <ctime>

namespace {
// A write the socket would not take at once is tried again this soon.
constexpr double kWriteRetrySeconds = 0.005;

std::string ErrorText(int error) { return std::strerror(error < 0 ? -error : error); }

uint64_t MonotonicUsec() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}
}  // namespace

SdBusConnection::SdBusConnection(Log& log, Clock& clock, FdWatcher& watcher, Bus bus)
    : log_(log), clock_(clock), watcher_(watcher) {
  Connect(bus, std::string());
}

SdBusConnection::SdBusConnection(Log& log, Clock& clock, FdWatcher& watcher, const std::string& address)
    : log_(log), clock_(clock), watcher_(watcher) {
  Connect(Bus::Session, address);
}

SdBusConnection::~SdBusConnection() {
  if (processTimer_ != 0) clock_.StopTimer(processTimer_);
  if (timeoutTimer_ != 0) clock_.StopTimer(timeoutTimer_);
  if (fd_ >= 0) watcher_.Unwatch(fd_);
}

int SdBusConnection::Open(Bus bus, const std::string& address, SdBus& into) {
  sd_bus* raw = nullptr;
  int r = 0;
  if (!address.empty()) {
    r = sd_bus_new(&raw);
    into.reset(raw);
    if (r >= 0) r = sd_bus_set_address(raw, address.c_str());
    if (r >= 0) r = sd_bus_set_bus_client(raw, 1);
    if (r >= 0) r = sd_bus_start(raw);
  } else {
    r = bus == Bus::System ? sd_bus_open_system(&raw) : sd_bus_open_user(&raw);
    into.reset(raw);
  }
  if (r < 0) into.reset();
  return r;
}

void SdBusConnection::Connect(Bus bus, const std::string& address) {
  int r = Open(bus, address, bus_);
  if (r >= 0) {
    fd_ = sd_bus_get_fd(bus_.get());
    if (fd_ < 0 || !watcher_.Watch(fd_, [this] { Process(); })) r = fd_ < 0 ? fd_ : -EBADF;
  }
  if (r < 0) {
    bus_.reset();
    fd_ = -1;
    error_ = ErrorText(r);
    return;
  }
  // Authentication and the greeting go out as the loop turns.
  ScheduleProcess(0);
}

std::string SdBusConnection::UniqueName() const {
  const char* name = nullptr;
  if (!bus_ || sd_bus_get_unique_name(bus_.get(), &name) < 0 || !name) return {};
  return name;
}

void SdBusConnection::Kick() {
  if (!bus_) return;
  ScheduleProcess(sd_bus_get_events(bus_.get()) & POLLOUT ? kWriteRetrySeconds : 0);
}

void SdBusConnection::Process() {
  if (!bus_) return;
  for (int handled = 0; handled < kMessagesPerWakeUp; ++handled) {
    const int r = sd_bus_process(bus_.get(), nullptr);
    if (r < 0) return Disconnected(r);
    if (r == 0) {
      // Whatever the socket did not take yet goes out on a later try.
      if (sd_bus_get_events(bus_.get()) & POLLOUT) ScheduleProcess(kWriteRetrySeconds);
      ArmTimeout();
      return;
    }
  }
  // More may wait in sd-bus's own buffer, where the descriptor does not show it.
  ScheduleProcess(0);
}

void SdBusConnection::ScheduleProcess(double delaySeconds) {
  if (processTimer_ != 0 || !bus_) return;
  processTimer_ = clock_.StartTimer(delaySeconds, false, [this] {
    processTimer_ = 0;
    Process();
  });
}

void SdBusConnection::ArmTimeout() {
  // A call nobody answers ends when sd-bus says; nothing on the descriptor shows that moment.
  uint64_t at = 0;
  if (timeoutTimer_ != 0) clock_.StopTimer(timeoutTimer_);
  timeoutTimer_ = 0;
  if (sd_bus_get_timeout(bus_.get(), &at) < 0 || at == UINT64_MAX) return;
  const uint64_t now = MonotonicUsec();
  const double delay = at > now ? static_cast<double>(at - now) / 1e6 : 0;
  timeoutTimer_ = clock_.StartTimer(delay, false, [this] {
    timeoutTimer_ = 0;
    Process();
  });
}

void SdBusConnection::Disconnected(int error) {
  error_ = ErrorText(error);
  if (!ended_) log_.Write(Log::Sink::System, "D-Bus: the connection ended (" + error_ + ")");
  if (fd_ >= 0) watcher_.Unwatch(fd_);
  fd_ = -1;
  if (timeoutTimer_ != 0) clock_.StopTimer(timeoutTimer_);
  timeoutTimer_ = 0;
  bus_.reset();
  // Last, so the owner finds the connection gone.
  if (ended_) ended_(error_);
}
