#pragma once

#include <cstdint>

// One key-down or key-up by platform virtual key code, into the current session.
class KeyPoster {
 public:
  virtual ~KeyPoster() = default;
  virtual void PostKey(uint16_t virtualKey, bool down) = 0;
};
