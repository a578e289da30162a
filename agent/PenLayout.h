#pragma once

#include <cstddef>
#include <cstdint>

// The last pen report position a pen document's layout (RawDataType) reads: 7 for the 16-bit
// layout, 11 for the 24-bit one, 13 for the kernel tablets' one (tilt after the 24-bit fields).
constexpr size_t PenLastPosition(int32_t rawDataType) { return rawDataType == 2 ? 13 : rawDataType == 1 ? 11 : 7; }

// The last tablet-mouse report position its document's layout reads: 7 for the 16-bit
// layout, 9 for the kernel tablets' 24-bit one.
constexpr size_t TMouseLastPosition(int32_t rawDataType) { return rawDataType == 1 ? 9 : 7; }
