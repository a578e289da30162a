#include "SyslogLog.h"

#include <cstdio>
#include <syslog.h>

SyslogLog::SyslogLog(const std::string& ident) : ident_(ident) { ::openlog(ident_.c_str(), LOG_PID, LOG_USER); }

SyslogLog::~SyslogLog() { ::closelog(); }

void SyslogLog::Write(Sink sink, const std::string& line) {
  bool newline = !line.empty() && line.back() == '\n';
  switch (sink) {
    case Sink::System:
      ::syslog(LOG_NOTICE, "%s", line.c_str());
      std::fprintf(stderr, "%s: %s%s", ident_.c_str(), line.c_str(), newline ? "" : "\n");
      break;
    case Sink::Out:
      std::fputs(line.c_str(), stdout);
      std::fflush(stdout);
      break;
    case Sink::Err:
      std::fputs(line.c_str(), stderr);
      break;
  }
}
