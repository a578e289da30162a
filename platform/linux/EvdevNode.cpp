#include "EvdevNode.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>

#include <cerrno>

std::unique_ptr<EvdevNode> EvdevNode::Open(const std::string& devnode) {
  UniqueFd fd(::open(devnode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return nullptr;
  libevdev* device = nullptr;
  const int rc = libevdev_new_from_fd(fd.Get(), &device);
  if (rc < 0) {
    errno = -rc;
    return nullptr;
  }
  return std::unique_ptr<EvdevNode>(new EvdevNode(std::move(fd), device, devnode));
}

EvdevNode::EvdevNode(UniqueFd fd, libevdev* device, std::string path)
    : fd_(std::move(fd)), device_(device), path_(std::move(path)) {}

EvdevNode::~EvdevNode() {
  if (grabbed_) libevdev_grab(device_, LIBEVDEV_UNGRAB);
  libevdev_free(device_);
}

bool EvdevNode::Grab() {
  if (!grabbed_) grabbed_ = libevdev_grab(device_, LIBEVDEV_GRAB) == 0;
  return grabbed_;
}
