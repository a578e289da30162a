#pragma once

#include "Log.h"

// Diagnostics of the agent, each gated by the debug level it needs. `LogAbove(n, ...)`
// writes when g_nDebugLevel > n; the format is printf's.
void LogAbove(int threshold, Log::Sink sink, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Written whatever the debug level.
void LogAlways(Log::Sink sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Written when the debug level is not 0.
void LogNotZero(Log::Sink sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
