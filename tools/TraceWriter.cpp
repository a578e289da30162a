#include "TraceWriter.h"

#include <unistd.h>

#include <cerrno>

bool TraceWriter::Line(std::string_view text) {
  if (failed_ || !fd_) return false;
  buffer_.assign(text);
  buffer_ += '\n';
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_.Get(), buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
