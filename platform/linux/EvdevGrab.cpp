#include "EvdevGrab.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

EvdevGrab::EvdevGrab(const std::string& devnode, std::string& error) {
  UniqueFd fd(::open(devnode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    error = devnode + ": " + std::strerror(errno);
    return;
  }
  if (::ioctl(fd.Get(), EVIOCGRAB, 1) < 0) {
    error = devnode + ": grab refused: " + std::strerror(errno);
    return;
  }
  fd_ = std::move(fd);
}

EvdevGrab::~EvdevGrab() { Release(); }

EvdevGrab& EvdevGrab::operator=(EvdevGrab&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::move(other.fd_);
  }
  return *this;
}

void EvdevGrab::Release() {
  if (fd_) ::ioctl(fd_.Get(), EVIOCGRAB, 0);
  fd_.Reset();
}
