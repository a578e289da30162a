#pragma once

#include <string>

// Where diagnostics go: the system log for formatted messages, standard output and
// standard error for the low-level device messages.
class Log {
 public:
  enum class Sink { System, Out, Err };
  virtual ~Log() = default;
  virtual void Write(Sink sink, const std::string& line) = 0;
};
