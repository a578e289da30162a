#pragma once

#include <linux/input.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "UniqueFd.h"

struct libevdev;
struct libevdev_uinput;

// One virtual input device made through uinput with libevdev. Describe it on Description()
// (name, event codes, axes), then Create(); the device lives until this object goes.
// Events are written a frame at a time: what Write() gets is held until its SYN_REPORT and
// then goes to the node in one system call.
//
// A FIFO at the path stands for the node: no device is made, and each frame goes into the
// FIFO as the node would take it (input_event records), for a reader that watches what a
// program posts.
class UinputDevice {
 public:
  explicit UinputDevice(const std::string& name);
  ~UinputDevice();
  UinputDevice(const UinputDevice&) = delete;
  UinputDevice& operator=(const UinputDevice&) = delete;

  libevdev* Description() const { return description_.get(); }
  // Opens the uinput node at path and makes the device; on failure answers false and says why.
  bool Create(const std::string& uinputPath, std::string& error);
  bool Created() const { return uinput_ != nullptr || intoFifo_; }
  void Write(uint16_t type, uint16_t code, int32_t value);

 private:
  struct Free {
    void operator()(libevdev* p) const;
    void operator()(libevdev_uinput* p) const;
  };
  std::unique_ptr<libevdev, Free> description_;
  UniqueFd fd_;  // declared before uinput_ so that it is closed after the device is gone
  std::unique_ptr<libevdev_uinput, Free> uinput_;
  bool intoFifo_ = false;
  int out_ = -1;  // where frames go: the device's node or the FIFO
  // The frame being written; a longer one goes out in parts.
  std::array<input_event, 32> frame_{};
  size_t pending_ = 0;
  void Flush();
};
