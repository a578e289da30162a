#include "MappingArea.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kHandleTolerance = 5.0f;
constexpr float kMinimumViewSize = 10.0f;

bool Near(CGPointF p, float x, float y) {
  return std::fabs(p.x - x) <= kHandleTolerance && std::fabs(p.y - y) <= kHandleTolerance;
}

bool Finite(CGRectF r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

int Truncate(float value) {
  if (!std::isfinite(value)) return 0;
  const float limited = std::clamp(value, -2.0e9f, 2.0e9f);
  return static_cast<int>(limited);
}
}  // namespace

RegionEdges MappingArea::EdgesOf(CGRectF rect) {
  return RegionEdges{Truncate(rect.x), Truncate(rect.x + rect.width), Truncate(rect.y), Truncate(rect.y + rect.height)};
}

float MappingArea::MinimumSize() const { return kMinimumViewSize / m_ScaleX; }

bool MappingArea::FitPicture(CGRectF bounds, float pictureWidth, float pictureHeight) {
  if (!Finite(bounds) || bounds.width <= 0 || bounds.height <= 0) return false;
  if (!std::isfinite(pictureWidth) || !std::isfinite(pictureHeight) || pictureWidth <= 0 || pictureHeight <= 0) {
    return false;
  }
  const float sx = bounds.width / pictureWidth;
  const float sy = bounds.height / pictureHeight;
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0) return false;
  m_BoundRect = bounds;
  // The bounds' origin shifts the picture, so that a view can keep a margin around it.
  if (sx <= sy) {
    m_ScaleX = m_ScaleY = sx;
    m_DeltaX = Truncate(-bounds.x);
    m_DeltaY = Truncate(-(bounds.height - sx * pictureHeight) / 2 - bounds.y);
    m_DrawRect = CGRectF{static_cast<float>(-m_DeltaX), static_cast<float>(-m_DeltaY), bounds.width,
                         sx * pictureHeight};
  } else {
    m_ScaleX = m_ScaleY = sy;
    m_DeltaX = Truncate(-(bounds.width - sy * pictureWidth) / 2 - bounds.x);
    m_DeltaY = Truncate(-bounds.y);
    m_DrawRect = CGRectF{static_cast<float>(-m_DeltaX), static_cast<float>(-m_DeltaY), sy * pictureWidth,
                         bounds.height};
  }
  return true;
}

bool MappingArea::ClampRect(CGRectF& rect, CGRectF bounds) const {
  // A rectangle that is not made of numbers cannot be kept anywhere: it becomes the bounds.
  if (!Finite(rect)) {
    rect = bounds;
    return false;
  }
  bool inside = true;
  const float right = bounds.x + bounds.width;
  const float bottom = bounds.y + bounds.height;
  if (rect.x < bounds.x) {
    rect.x = bounds.x;
    inside = false;
  }
  if (rect.x + rect.width > right) {
    rect.width = right - rect.x;
    inside = false;
  }
  if (rect.y < bounds.y) {
    rect.y = bounds.y;
    inside = false;
  }
  if (rect.y + rect.height > bottom) {
    rect.height = bottom - rect.y;
    inside = false;
  }
  // The minimum size may push the rectangle past the far edge again: move it back, and never
  // make it larger than the bounds themselves.
  const float minimum = MinimumSize();
  rect.width = std::min(std::max(rect.width, minimum), std::max(bounds.width, 0.0f));
  rect.height = std::min(std::max(rect.height, minimum), std::max(bounds.height, 0.0f));
  rect.x = std::max(bounds.x, std::min(rect.x, right - rect.width));
  rect.y = std::max(bounds.y, std::min(rect.y, bottom - rect.height));
  return inside;
}

int MappingArea::HitRegion(CGPointF p) const {
  const CGRectF r = UIToPaintCoordinate(EditedRect());
  if (Near(p, r.x, r.y)) return kTopLeft;
  if (Near(p, r.x, r.y + r.height)) return kBottomLeft;
  if (Near(p, r.x + r.width, r.y)) return kTopRight;
  if (Near(p, r.x + r.width, r.y + r.height)) return kBottomRight;
  if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height) return kWhole;
  return kNone;
}

bool MappingArea::MouseDown(CGPointF viewPoint) {
  if (!m_bEnabled) return false;
  m_RegionActive = HitRegion(viewPoint);
  m_MousePushPoint = viewPoint;
  return m_RegionActive != kNone;
}

bool MappingArea::MouseUp() {
  if (!m_bEnabled) return false;
  m_RegionActive = kNone;
  return true;
}

bool MappingArea::MouseDragged(CGPointF viewPoint) {
  if (!m_bEnabled || m_RegionActive == kNone) return false;
  const CGPointF p = PaintToUICoordinatePoint(viewPoint);
  const float m = MinimumSize();
  const CGRectF b = EditBounds();
  const CGRectF r = EditedRect();
  float left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
  const float bRight = b.x + b.width, bBottom = b.y + b.height;
  const bool leftEdge = m_RegionActive == kTopLeft || m_RegionActive == kBottomLeft;
  const bool rightEdge = m_RegionActive == kTopRight || m_RegionActive == kBottomRight;
  const bool topEdge = m_RegionActive == kTopLeft || m_RegionActive == kTopRight;
  const bool bottomEdge = m_RegionActive == kBottomLeft || m_RegionActive == kBottomRight;
  if (leftEdge) left = std::max(b.x, std::min(p.x, right - m));
  if (rightEdge) right = std::min(bRight, std::max(p.x, left + m));
  if (topEdge) top = std::min(bottom - m, std::max(b.y, p.y));
  if (bottomEdge) bottom = std::min(bBottom, std::max(p.y, top + m));
  if (m_RegionActive == kWhole) {
    const CGPointF q = PaintToUICoordinatePoint(m_MousePushPoint);
    left = std::max(b.x, left + (p.x - q.x));
    left = std::min(left, bRight - r.width);
    top = std::max(b.y, top + (p.y - q.y));
    top = std::min(top, bBottom - r.height);
    right = left + r.width;
    bottom = top + r.height;
    m_MousePushPoint = viewPoint;
  }
  const CGRectF dragged{left, top, right - left, bottom - top};
  if (!Finite(dragged)) return false;
  StoreDraggedRect(dragged);
  return true;
}

void MappingArea::SetEnable(bool enable) {
  m_bEnabled = enable;
  m_RegionActive = kNone;
}
