#pragma once

#include <functional>
#include <string>

#include "Clock.h"
#include "FdWatcher.h"
#include "Log.h"
#include "SdBusHandles.h"

// One sd-bus connection driven from the program's own event loop through the fd watcher and
// the clock: no thread of its own, so everything a peer sends is handled on the loop, in
// order. Each wake-up handles at most kMessagesPerWakeUp messages and sd-bus holds one
// incoming message at a time, so a flood costs time, never a growing queue, and the loop's
// other work goes on between batches.
//
// Objects, matches and calls are made on Get() by their owners, whose slots must go before
// this connection does. What they queue goes out as the loop turns once Kick() is called.
class SdBusConnection {
 public:
  enum class Bus { Session, System };
  static constexpr int kMessagesPerWakeUp = 256;
  using Ended = std::function<void(const std::string& why)>;

  // A connection that no loop drives, for calls that wait (address empty: the given bus).
  // A negative errno when it cannot be made.
  static int Open(Bus bus, const std::string& address, SdBus& into);

  SdBusConnection(Log& log, Clock& clock, FdWatcher& watcher, Bus bus);
  // The bus at a D-Bus address ("unix:path=...").
  SdBusConnection(Log& log, Clock& clock, FdWatcher& watcher, const std::string& address);
  ~SdBusConnection();
  SdBusConnection(const SdBusConnection&) = delete;
  SdBusConnection& operator=(const SdBusConnection&) = delete;

  // nullptr once the connection failed or ended.
  sd_bus* Get() const { return bus_.get(); }
  bool Connected() const { return bus_ != nullptr; }
  // Why there is no connection.
  const std::string& Error() const { return error_; }
  // Our unique name on the bus, empty without a connection.
  std::string UniqueName() const;
  // Sends what is queued and reads what came, on the loop.
  void Kick();
  // Runs once the connection has ended, Get() already nullptr, so the owner drops what it
  // made on it and says what is lost; the connection then writes no line of its own.
  void OnEnded(Ended ended) { ended_ = std::move(ended); }

 private:
  void Connect(Bus bus, const std::string& address);
  void Process();
  void ScheduleProcess(double delaySeconds);
  void ArmTimeout();
  void Disconnected(int error);

  Log& log_;
  Clock& clock_;
  FdWatcher& watcher_;
  SdBus bus_;
  int fd_ = -1;
  Clock::TimerId processTimer_ = 0;
  Clock::TimerId timeoutTimer_ = 0;
  std::string error_;
  Ended ended_;
};
