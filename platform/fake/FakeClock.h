#pragma once

#include <map>

#include "Clock.h"

// Virtual time: nothing moves until a test (or the replay tool) advances it.
class FakeClock : public Clock {
 public:
  double Now() const override { return now_; }
  TimerId StartTimer(double intervalSeconds, bool repeats, std::function<void()> callback) override;
  void StopTimer(TimerId id) override;
  // Waiting advances virtual time, running timers that fall due meanwhile.
  void Wait(double seconds) override { AdvanceBy(seconds); }

  // Runs every timer due up to the target time in time order, then sets the time.
  void AdvanceTo(double time);
  void AdvanceBy(double seconds) { AdvanceTo(now_ + seconds); }
  size_t ActiveTimers() const { return timers_.size(); }

 private:
  struct Timer {
    double due;
    double interval;
    bool repeats;
    std::function<void()> callback;
  };
  double now_ = 0;
  TimerId next_ = 1;
  std::map<TimerId, Timer> timers_;
};
