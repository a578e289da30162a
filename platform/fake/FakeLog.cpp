#include "FakeLog.h"

#include <cstdio>

void FakeLog::Write(Sink sink, const std::string& line) {
  lines_.push_back({sink, line});
  if (echo_) std::fprintf(stderr, "%s%s", line.c_str(), (!line.empty() && line.back() == '\n') ? "" : "\n");
}

bool FakeLog::Contains(const std::string& text) const {
  for (const Line& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
