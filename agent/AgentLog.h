#pragma once

#include <cstdint>

#include "Log.h"

extern int32_t g_nDebugLevel;

// Diagnostics of the agent, each gated by the debug level it needs. `LogAbove(n, ...)`
// writes when g_nDebugLevel > n; the format is printf's.
void LogAbove(int threshold, Log::Sink sink, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Whether LogAbove(threshold, ...) writes: asked first where passing the arguments costs on every report.
inline bool LogsAbove(int threshold) { return g_nDebugLevel > threshold; }
// Written whatever the debug level.
void LogAlways(Log::Sink sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Written when the debug level is not 0.
void LogNotZero(Log::Sink sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
