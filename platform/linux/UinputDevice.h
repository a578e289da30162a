#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "UniqueFd.h"

struct libevdev;
struct libevdev_uinput;

// One virtual input device made through uinput with libevdev. Describe it on Description()
// (name, event codes, axes), then Create(); the device lives until this object goes.
class UinputDevice {
 public:
  explicit UinputDevice(const std::string& name);
  ~UinputDevice();
  UinputDevice(const UinputDevice&) = delete;
  UinputDevice& operator=(const UinputDevice&) = delete;

  libevdev* Description() const { return description_.get(); }
  // Opens the uinput node at path and makes the device; on failure answers false and says why.
  bool Create(const std::string& uinputPath, std::string& error);
  bool Created() const { return uinput_ != nullptr; }
  void Write(uint16_t type, uint16_t code, int32_t value);

 private:
  struct Free {
    void operator()(libevdev* p) const;
    void operator()(libevdev_uinput* p) const;
  };
  std::unique_ptr<libevdev, Free> description_;
  UniqueFd fd_;  // declared before uinput_ so that it is closed after the device is gone
  std::unique_ptr<libevdev_uinput, Free> uinput_;
};
