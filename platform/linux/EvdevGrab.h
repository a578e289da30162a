#pragma once

#include <string>

#include "UniqueFd.h"

// Exclusive use of one evdev node (EVIOCGRAB): while held, no other reader of the node gets
// its events, so the desktop does not see a device the driver already drives. Released when
// this object goes (closing the node ends the grab too).
class EvdevGrab {
 public:
  EvdevGrab() = default;
  // Opens and grabs the node; Held() tells whether it worked, error says why not.
  EvdevGrab(const std::string& devnode, std::string& error);
  ~EvdevGrab();
  EvdevGrab(EvdevGrab&&) noexcept = default;
  EvdevGrab& operator=(EvdevGrab&& other) noexcept;
  EvdevGrab(const EvdevGrab&) = delete;
  EvdevGrab& operator=(const EvdevGrab&) = delete;

  bool Held() const { return static_cast<bool>(fd_); }

 private:
  void Release();
  UniqueFd fd_;
};
