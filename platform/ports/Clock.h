#pragma once

#include <cstdint>
#include <functional>

// Time in seconds (only differences matter), timers on the one event loop, and a
// blocking wait used where the programs pause briefly for another program to act.
class Clock {
 public:
  using TimerId = uint64_t;
  virtual ~Clock() = default;
  virtual double Now() const = 0;
  virtual TimerId StartTimer(double intervalSeconds, bool repeats, std::function<void()> callback) = 0;
  virtual void StopTimer(TimerId id) = 0;
  virtual void Wait(double seconds) = 0;
};
