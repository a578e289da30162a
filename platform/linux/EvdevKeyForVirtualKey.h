#pragma once

#include <cstdint>

// The platform's virtual key codes (the key positions of the key tables and chords: 0 is
// the A key, 55 Command, 56 Shift ...) as Linux input key codes; 0 for a code with no key.
uint16_t EvdevKeyForVirtualKey(uint32_t virtualKey);

// Auxiliary control keys (the key code of a system-defined event of sub-type 8) as Linux
// input key codes; 0 for a code with no key.
uint16_t EvdevKeyForAuxKey(uint32_t auxKey);

// The number of virtual key codes the table covers (0 up to this, exclusive).
constexpr uint32_t kVirtualKeyCount = 129;
