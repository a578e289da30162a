#include "FakeClock.h"

Clock::TimerId FakeClock::StartTimer(double intervalSeconds, bool repeats, std::function<void()> callback) {
  TimerId id = next_++;
  timers_[id] = Timer{now_ + intervalSeconds, intervalSeconds, repeats, std::move(callback)};
  return id;
}

void FakeClock::StopTimer(TimerId id) { timers_.erase(id); }

void FakeClock::AdvanceTo(double time) {
  for (;;) {
    // Earliest due timer; ties go to the one started first.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= time && (next == timers_.end() || it->second.due < next->second.due)) next = it;
    if (next == timers_.end()) break;
    TimerId id = next->first;
    Timer& t = next->second;
    if (t.due > now_) now_ = t.due;
    std::function<void()> callback = t.callback;
    if (t.repeats && t.interval > 0) {
      t.due += t.interval;
    } else {
      timers_.erase(id);
    }
    callback();
  }
  if (time > now_) now_ = time;
}
