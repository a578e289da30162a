#pragma once

#include <cstddef>
#include <cstdint>

// The last pen report position a pen document's layout (RawDataType) reads: 7 for the 16-bit
// layout, 11 for the 24-bit one, 13 for the kernel tablets' one (tilt after the 24-bit fields).
constexpr size_t PenLastPosition(int32_t rawDataType) { return rawDataType == 2 ? 13 : rawDataType == 1 ? 11 : 7; }
