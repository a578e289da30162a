#include "AgentLog.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "AgentGlobals.h"
#include "FormatLogLine.h"

namespace {
void Emit(Log::Sink sink, const char* format, va_list args) {
  if (!g_Platform) return;
  char buffer[1024];
  // Two lines go out on every relative-mode report: formatted without the C library's cost.
  const int length = FormatLogLine(buffer, sizeof buffer, format, args);
  // One line object kept for the process: lines written per report reuse its storage.
  static std::string line = [] {
    std::string s;
    s.reserve(sizeof buffer);
    return s;
  }();
  // A longer line was cut at the buffer, as before; a failed one is empty.
  line.assign(buffer, length < 0 ? 0 : std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
  g_Platform->log.Write(sink, line);
}
}  // namespace

void LogAbove(int threshold, Log::Sink sink, const char* format, ...) {
  if (!LogsAbove(threshold)) return;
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
