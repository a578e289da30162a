#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "KeyboardLayout.h"

// One row of the key code table: a USB keyboard usage (or, in the modifier rows at the
// end, a bit of the HID modifier byte) and the platform's virtual key code.
struct KeyTransferRow {
  int32_t hardware;
  int32_t virtualKey;
};

// Searched from the first row, so duplicated codes convert by their first row.
extern const std::array<KeyTransferRow, 103> KeyTransfer;

// Key names and key code conversion for the keystroke editors.
class MyKeyInfo {
 public:
  // -1 when no row has the hardware code.
  static int32_t HardwareToVirtualKey(int32_t hardwareKey);
  // 65535 (no usage) when no row has the virtual code.
  static int32_t VirtualToHardwareKey(int32_t virtualKey);
  // The name shown for a key: a fixed name for named keys, otherwise the character the
  // key gives in the active layout without modifiers; empty for -1.
  static std::string VirtualKeyStr(int32_t virtualKey, const KeyboardLayout& layout);
};
