#pragma once

// A width and a height of 32-bit floats (tablet sizes in device units).
struct CGSizeF {
  float width = 0, height = 0;
  bool operator==(const CGSizeF&) const = default;
};
