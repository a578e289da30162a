#pragma once

#include <cstdint>
#include <string>

#include "KeyboardLayout.h"

// A US keyboard layout: the unmodified character of each key position by the
// platform's virtual key code (the key "a" is 0).
class FakeKeyboardLayout : public KeyboardLayout {
 public:
  std::string UnmodifiedCharacter(uint16_t virtualKey) const override;
};
