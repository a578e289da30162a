#pragma once

#include <cstdarg>
#include <cstddef>

// vsnprintf for the agent's log lines, without its cost on the lines written per report:
// the conversions the agent uses (%d %i %u %x %X with an optional l, 0 flag and width; %s;
// %f; %%) are formatted here, digit for digit as the C library would; any other format,
// a value it cannot place exactly, or a line longer than the buffer goes to vsnprintf.
// Answers the length of the line written into `out` (always terminated when size > 0).
int FormatLogLine(char* out, size_t size, const char* format, va_list args);
