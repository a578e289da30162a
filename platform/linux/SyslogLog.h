#pragma once

#include <string>

#include "Log.h"

// System messages go to syslog and standard error; device messages to stdout/stderr.
class SyslogLog : public Log {
 public:
  explicit SyslogLog(const std::string& ident);
  ~SyslogLog() override;
  void Write(Sink sink, const std::string& line) override;

 private:
  std::string ident_;
};
