#pragma once

// Receives what the pen test's drawing surface reads while the pen draws.
class PenPaintParent {
 public:
  virtual ~PenPaintParent() = default;
  // Position on the drawing surface, truncated.
  virtual void SetXY(int x, int y) = 0;
  // Pressure, 0 to 1.
  virtual void SetPressure(float pressure) = 0;
};
