#pragma once

#include <memory>
#include <string>

#include "UniqueFd.h"

struct libevdev;

// One kernel evdev node opened for reading through libevdev. While grabbed, the node's events
// reach no other reader (the desktop sees none of them); the grab ends when the object goes,
// and the kernel ends it too when the device is gone.
class EvdevNode {
 public:
  // nullptr when the node cannot be opened or read (errno tells why).
  static std::unique_ptr<EvdevNode> Open(const std::string& devnode);
  ~EvdevNode();
  EvdevNode(const EvdevNode&) = delete;
  EvdevNode& operator=(const EvdevNode&) = delete;

  bool Grab();
  bool Grabbed() const { return grabbed_; }
  int Fd() const { return fd_.Get(); }
  libevdev* Device() const { return device_; }
  const std::string& Path() const { return path_; }

 private:
  EvdevNode(UniqueFd fd, libevdev* device, std::string path);

  UniqueFd fd_;
  libevdev* device_ = nullptr;
  std::string path_;
  bool grabbed_ = false;
};
