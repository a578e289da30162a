// Trace text into the replay tool's parser: a malformed trace is refused with a line
// number, never a crash; a trace that parses keeps its times in order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto trace = Trace::Parse(text, error);
  if (!trace) {
    if (error.rfind("line ", 0) != 0) {
      std::fprintf(stderr, "refusal without a line number: %s\n", error.c_str());
      std::abort();
    }
    return 0;
  }
  for (size_t i = 1; i < trace->commands.size(); ++i) {
    if (trace->commands[i].time < trace->commands[i - 1].time) {
      std::fprintf(stderr, "times out of order at line %d\n", trace->commands[i].line);
      std::abort();
    }
  }
  return 0;
}
