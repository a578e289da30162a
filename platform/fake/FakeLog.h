#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Log.h"

// Keeps every line, optionally echoing to standard error.
class FakeLog : public Log {
 public:
  struct Line {
    Sink sink;
    std::string text;
  };
  explicit FakeLog(bool echo = false) : echo_(echo) {}
  void Write(Sink sink, const std::string& line) override;
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  // How many lines hold the text.
  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (const Line& line : lines_) n += line.text.find(text) != std::string::npos;
    return n;
  }
  void Clear() { lines_.clear(); }

 private:
  bool echo_;
  std::vector<Line> lines_;
};
