#pragma once

struct CGRectF {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const CGRectF&) const = default;
};

// One rectangle of 32-bit floats, so that monitor frames can be kept in arrays.
class MyRect {
 public:
  MyRect() = default;
  explicit MyRect(CGRectF rect) : m_Rect(rect) {}
  void SetRect(CGRectF rect) { m_Rect = rect; }
  CGRectF GetRect() const { return m_Rect; }

 private:
  CGRectF m_Rect;
};
