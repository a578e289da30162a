#pragma once

#include <string>
#include <string_view>

#include "UniqueFd.h"

// Writes a trace line by line to a file descriptor: each line goes out whole, in one write
// when the system allows it, before Line returns, so that a trace cut short by the end of
// the program (or of the machine) ends with a complete line. The file is emptied before the
// first line, so that one written over is kept until a recording really starts.
class TraceWriter {
 public:
  explicit TraceWriter(UniqueFd fd) : fd_(std::move(fd)) {}
  // The output for writing without following a symbolic link and without blocking on a FIFO;
  // anything but a regular file is refused, with the reason in error. Nothing is emptied yet.
  static UniqueFd OpenOutput(const std::string& path, std::string& error);
  // A line without its newline; false once a write failed (the disk is full, the pipe gone).
  bool Line(std::string_view text);
  bool Failed() const { return failed_; }

 private:
  UniqueFd fd_;
  std::string buffer_;
  bool failed_ = false;
  bool emptied_ = false;
};
