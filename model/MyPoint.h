#pragma once

struct CGPointF {
  float x = 0, y = 0;
  bool operator==(const CGPointF&) const = default;
};

// One point of 32-bit floats, for short position histories.
class MyPoint {
 public:
  MyPoint() = default;
  explicit MyPoint(CGPointF pt) : m_pt(pt) {}
  void SetPoint(CGPointF pt) { m_pt = pt; }
  CGPointF GetPoint() const { return m_pt; }

 private:
  CGPointF m_pt;
};
