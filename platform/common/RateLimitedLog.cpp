#include "RateLimitedLog.h"

#include <utility>

RateLimitedLog::RateLimitedLog(Log& log, Clock& clock, std::string topic, int burst, double intervalSeconds)
    : log_(log), clock_(clock), topic_(std::move(topic)), burst_(burst), interval_(intervalSeconds) {}

RateLimitedLog::~RateLimitedLog() {
  if (timer_ != 0) {
    clock_.StopTimer(timer_);
    timer_ = 0;
  }
  // A count still pending is not lost at exit.
  if (suppressed_ > 0) {
    log_.Write(lastSink_, topic_ + ": " + std::to_string(suppressed_) + " more such lines suppressed");
  }
}

void RateLimitedLog::Write(Log::Sink sink, const std::string& line) {
  const double now = clock_.Now();
  if (!open_ || (timer_ == 0 && now - intervalStart_ >= interval_)) {
    open_ = true;
    intervalStart_ = now;
    written_ = 0;
  }
  if (written_ < burst_) {
    ++written_;
    log_.Write(sink, line);
    return;
  }
  ++suppressed_;
  lastSink_ = sink;
  if (timer_ == 0) {
    double left = intervalStart_ + interval_ - now;
    timer_ = clock_.StartTimer(left > 0 ? left : 0, false, [this] { EndInterval(); });
  }
}

void RateLimitedLog::EndInterval() {
  timer_ = 0;
  log_.Write(lastSink_, topic_ + ": " + std::to_string(suppressed_) + " more such lines suppressed in the last " +
                            std::to_string(static_cast<long long>(interval_)) + " s");
  suppressed_ = 0;
  // The next interval starts now; a flood that goes on gets its burst again, then a summary.
  intervalStart_ = clock_.Now();
  written_ = 0;
}
