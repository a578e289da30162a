#pragma once

#include <string>
#include <string_view>

#include "UniqueFd.h"

// Writes a trace line by line to a file descriptor: each line goes out whole, in one write
// when the system allows it, before Line returns, so that a trace cut short by the end of
// the program (or of the machine) ends with a complete line.
class TraceWriter {
 public:
  explicit TraceWriter(UniqueFd fd) : fd_(std::move(fd)) {}
  // A line without its newline; false once a write failed (the disk is full, the pipe gone).
  bool Line(std::string_view text);
  bool Failed() const { return failed_; }

 private:
  UniqueFd fd_;
  std::string buffer_;
  bool failed_ = false;
};
