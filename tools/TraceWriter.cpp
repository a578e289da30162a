#include "TraceWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

UniqueFd TraceWriter::OpenOutput(const std::string& path, std::string& error) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
  if (!fd) {
    const int code = errno;
    // O_NOFOLLOW answers ELOOP for a link, a FIFO without a reader ENXIO.
    error = path + (code == ELOOP   ? " is a symbolic link"
                    : code == ENXIO ? " is not a regular file"
                                    : std::string(": ") + std::strerror(code));
    return UniqueFd();
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + " is not a regular file";
    return UniqueFd();
  }
  return fd;
}

bool TraceWriter::Line(std::string_view text) {
  if (failed_ || !fd_) return false;
  if (!emptied_) {
    emptied_ = true;
    struct stat st {};
    // A pipe has nothing to empty.
    const bool regular = ::fstat(fd_.Get(), &st) == 0 && S_ISREG(st.st_mode);
    if (regular && (::ftruncate(fd_.Get(), 0) != 0 || ::lseek(fd_.Get(), 0, SEEK_SET) < 0)) {
      failed_ = true;
      return false;
    }
  }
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
