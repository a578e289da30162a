#pragma once

#include <cstdint>
#include <string>

// The active keyboard layout: the character a key gives without modifiers.
class KeyboardLayout {
 public:
  virtual ~KeyboardLayout() = default;
  // Empty when the key gives no character.
  virtual std::string UnmodifiedCharacter(uint16_t virtualKey) const = 0;
};
