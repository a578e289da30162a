#pragma once

#include <cstdint>
#include <string>

#include "Clock.h"
#include "Log.h"

// For lines that an outside sender can trigger at will: the first `burst` lines of an
// interval are written, the rest only counted and summed up in one line when the interval
// ends, so a flood costs the log a few lines a minute.
class RateLimitedLog {
 public:
  RateLimitedLog(Log& log, Clock& clock, std::string topic, int burst = 5, double intervalSeconds = 60);
  ~RateLimitedLog();
  RateLimitedLog(const RateLimitedLog&) = delete;
  RateLimitedLog& operator=(const RateLimitedLog&) = delete;

  void Write(Log::Sink sink, const std::string& line);
  uint64_t Suppressed() const { return suppressed_; }

 private:
  void EndInterval();

  Log& log_;
  Clock& clock_;
  std::string topic_;
  int burst_;
  double interval_;
  bool open_ = false;
  double intervalStart_ = 0;
  int written_ = 0;
  uint64_t suppressed_ = 0;
  Log::Sink lastSink_ = Log::Sink::System;
  Clock::TimerId timer_ = 0;
};
