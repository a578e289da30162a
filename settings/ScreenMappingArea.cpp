#include "ScreenMappingArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

void ScreenMappingArea::ComputeParamter(CGRectF bounds, const std::vector<CGRectF>& displays) {
  std::vector<MyRect> screens;
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const CGRectF& display : displays) {
    if (!std::isfinite(display.x) || !std::isfinite(display.y) || !std::isfinite(display.width) ||
        !std::isfinite(display.height)) {
      continue;
    }
    screens.emplace_back(display);
    minX = std::min({minX, display.x, display.x + display.width});
    maxX = std::max({maxX, display.x, display.x + display.width});
    minY = std::min({minY, display.y, display.y + display.height});
    maxY = std::max({maxY, display.y, display.y + display.height});
  }
  if (!screens.empty()) {
    const float left = std::trunc(minX), top = std::trunc(minY);
    const CGRectF total{left, top, std::trunc(maxX) - left, std::trunc(maxY) - top};
    // A desktop without area cannot be fitted; the last one stays.
    if (total.width > 0 && total.height > 0) {
      m_TotalFlippedScreenRect = total;
      m_ScreenFlippedRectArray = std::move(screens);
    }
  }
  FitPicture(bounds, m_TotalFlippedScreenRect.width, m_TotalFlippedScreenRect.height);
  m_DrawScreenRectArray.clear();
  for (const MyRect& screen : m_ScreenFlippedRectArray) {
    m_DrawScreenRectArray.emplace_back(UIToPaintCoordinate(screen.GetRect()));
  }
  CheckFlippedRegion();
}

void ScreenMappingArea::SetRegion(CGRectF region) {
  m_FlippedRegion = region;
  CheckFlippedRegion();
}

bool ScreenMappingArea::CheckFlippedRegion() { return ClampRect(m_FlippedRegion, m_TotalFlippedScreenRect); }

CGRectF ScreenMappingArea::GetMonitorFlippedRect(size_t index) const {
  if (index >= m_ScreenFlippedRectArray.size()) return CGRectF{0, 0, 10, 10};
  return m_ScreenFlippedRectArray[index].GetRect();
}

CGRectF ScreenMappingArea::UIToPaintCoordinate(CGRectF rect) const {
  return CGRectF{(rect.x - m_TotalFlippedScreenRect.x) * m_ScaleX - static_cast<float>(m_DeltaX),
                 (rect.y - m_TotalFlippedScreenRect.y) * m_ScaleY - static_cast<float>(m_DeltaY),
                 rect.width * m_ScaleX, rect.height * m_ScaleY};
}

CGRectF ScreenMappingArea::PaintToUICoordinate(CGRectF rect) const {
  const CGPointF origin = PaintToUICoordinatePoint(CGPointF{rect.x, rect.y});
  return CGRectF{origin.x, origin.y, rect.width / m_ScaleX, rect.height / m_ScaleY};
}

CGPointF ScreenMappingArea::PaintToUICoordinatePoint(CGPointF point) const {
  return CGPointF{(point.x + static_cast<float>(m_DeltaX)) / m_ScaleX + m_TotalFlippedScreenRect.x,
                  (point.y + static_cast<float>(m_DeltaY)) / m_ScaleY + m_TotalFlippedScreenRect.y};
}
