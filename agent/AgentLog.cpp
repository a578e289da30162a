#include "AgentLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "AgentGlobals.h"

namespace {
void Emit(Log::Sink sink, const char* format, va_list args) {
  if (!g_Platform) return;
  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  // One line object kept for the process: lines written per report reuse its storage.
  static std::string line = [] {
    std::string s;
    s.reserve(sizeof buffer);
    return s;
  }();
  line.assign(buffer);
  g_Platform->log.Write(sink, line);
}
}  // namespace

void LogAbove(int threshold, Log::Sink sink, const char* format, ...) {
  if (g_nDebugLevel <= threshold) return;
  va_list args;
  va_start(args, format);
  Emit(sink, format, args);
  va_end(args);
}

void LogAlways(Log::Sink sink, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Emit(sink, format, args);
  va_end(args);
}

void LogNotZero(Log::Sink sink, const char* format, ...) {
  if (g_nDebugLevel == 0) return;
  va_list args;
  va_start(args, format);
  Emit(sink, format, args);
  va_end(args);
}
