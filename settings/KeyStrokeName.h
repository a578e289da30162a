#pragma once

#include <cstdint>
#include <string>

#include "KeyboardLayout.h"

namespace settings {

// The text both keystroke editors show: the names of the held modifiers (Super, Ctrl, Alt,
// Shift, in that order) each followed by "+", then the key's name.
std::string KeyStrokeName(uint32_t modifierFlags, int32_t keyCode, const KeyboardLayout& layout);

}  // namespace settings
