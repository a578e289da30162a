#include "CMapping.h"

#include <algorithm>
#include <cmath>

#include "TabletSurface.h"

CMapping::CMapping(const Displays& displays) : displays_(displays) { ComputeScreenParameter(); }

CMapping::Direction CMapping::ParseDirection(const std::string& direction) {
  if (direction.empty()) return Direction::None;
  if (direction == "Direction-0") return Direction::Deg0;
  if (direction == "Direction-90") return Direction::Deg90;
  if (direction == "Direction-180") return Direction::Deg180;
  if (direction == "Direction-270") return Direction::Deg270;
  return Direction::Other;
}

void CMapping::ComputeScreenParameter() {
  m_ScreenRectArray.clear();
  // The union starts as the zero rectangle at the origin, so it always holds the origin.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const CGRectF& bounds : displays_.ActiveDisplays()) {
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
        !std::isfinite(bounds.height)) {
      continue;
    }
    m_ScreenRectArray.emplace_back(bounds);
    minX = std::min({minX, bounds.x, bounds.x + bounds.width});
    maxX = std::max({maxX, bounds.x, bounds.x + bounds.width});
    minY = std::min({minY, bounds.y, bounds.y + bounds.height});
    maxY = std::max({maxY, bounds.y, bounds.y + bounds.height});
  }
  m_TotalScreen = CGRectF{minX, minY, maxX - minX, maxY - minY};
}

void CMapping::SetScreenParam(const std::optional<std::string>& areaMode, int32_t monitorIndex) {
  m_ScreenIndex = monitorIndex;
  if (!areaMode) return;
  m_ScreenAreaMode = *areaMode;
  CheckScreenRegion();
  ComputeParameter();
}

void CMapping::SetScreenRegion(CGRectF region) {
  m_ScreenRegion = region;
  CheckScreenRegion();
  ComputeParameter();
}

void CMapping::SetTabletParam(const std::optional<std::string>& areaMode, const std::optional<std::string>& direction,
                              CGSizeF tabletSize) {
  m_TabletSize = tabletSize;
  if (!areaMode || !direction) return;
  m_TabletAreaMode = *areaMode;
  m_TabletDirection = *direction;
  direction_ = ParseDirection(m_TabletDirection);
  CheckTabletRegion();
  ComputeParameter();
}

void CMapping::SetTabletRegion(CGRectF region) {
  m_TabletRegion = region;
  CheckTabletRegion();
  ComputeParameter();
}

void CMapping::SetBoardTypeParam(const std::optional<std::string>& boardType, int32_t modulateMask, CGRectF leftSide,
                                 CGRectF rightSide, CGRectF topSide, CGRectF bottomSide) {
  if (!boardType) return;
  m_BoardType = *boardType;
  m_BoardModulateMask = modulateMask;
  m_BoardModulateLeftSide = leftSide;
  m_BoardModulateRightSide = rightSide;
  m_BoardModulateTopSide = topSide;
  m_BoardModulateBottomSide = bottomSide;
  CheckTabletRegion();
  ComputeParameter();
}

void CMapping::CheckScreenRegion() {
  if (m_ScreenAreaMode.empty()) return;
  const CGRectF total = m_TotalScreen;
  m_ReallyScreenRegion = total;
  if (m_ScreenAreaMode == "AreaPart") {
    const CGRectF wanted = m_ScreenRegion;
    CGRectF region = wanted;
    if (total.x > wanted.x) region.x = total.x;
    if (total.y > wanted.y) region.y = total.y;
    if (wanted.x + wanted.width > total.x + total.width) {
      region.width = (total.x + total.width) - region.x;
      if (region.width <= 0) region.width = 100;
    }
    if (wanted.y + wanted.height > total.y + total.height) {
      region.height = (total.y + total.height) - region.y;
      if (region.height <= 0) region.height = 100;
    }
    m_ReallyScreenRegion = region;
  } else if (m_ScreenAreaMode == "AreaMonitor") {
    if (m_ScreenIndex >= 0 && static_cast<size_t>(m_ScreenIndex) < m_ScreenRectArray.size()) {
      m_ReallyScreenRegion = m_ScreenRectArray[static_cast<size_t>(m_ScreenIndex)].GetRect();
    }
  }
}

int32_t CMapping::EffectiveModulateMask() const {
  return m_BoardType == "BoardModulate" ? m_BoardModulateMask : 0;
}

CGRectF CMapping::ComputeCanUseRegion() const {
  return TabletUseRegion(m_TabletSize, EffectiveModulateMask(), m_BoardModulateLeftSide, m_BoardModulateRightSide,
                         m_BoardModulateTopSide, m_BoardModulateBottomSide);
}

CGRectF CMapping::ToDirectionCoordinate(CGRectF rect) const {
  switch (direction_) {
    case Direction::Deg90:
      return TurnTabletRect(TabletDirection::Deg90, m_TabletSize, rect);
    case Direction::Deg180:
      return TurnTabletRect(TabletDirection::Deg180, m_TabletSize, rect);
    case Direction::Deg270:
      return TurnTabletRect(TabletDirection::Deg270, m_TabletSize, rect);
    default:
      return rect;
  }
}

void CMapping::CheckTabletRegion() {
  if (m_TabletAreaMode.empty() || m_TabletDirection.empty() || m_BoardType.empty()) return;
  const CGRectF wanted = m_TabletRegion;
  CGRectF region = wanted;
  const CGRectF usable = ToDirectionCoordinate(ComputeCanUseRegion());
  const bool modulate = m_BoardType == "BoardModulate";
  // On a modulating board the chosen region is relative to the usable area.
  if (modulate) {
    region.x = wanted.x + usable.x;
    region.y = wanted.y + usable.y;
  }
  if (m_TabletAreaMode == "AreaFull") {
    region = modulate ? usable : CGRectF{0, 0, usable.width, usable.height};
  } else if (m_TabletAreaMode == "AreaPart") {
    const bool sideways = direction_ == Direction::Deg90 || direction_ == Direction::Deg270;
    const float limitWidth = sideways ? usable.width : m_TabletSize.width;
    const float limitHeight = sideways ? usable.height : m_TabletSize.height;
    if (wanted.x < 0) region.x = 0;
    if (wanted.y < 0) region.y = 0;
    // A region reaching past the tablet is cut at its edge, as on the screen side.
    if (wanted.x + wanted.width > limitWidth) {
      region.width = limitWidth - region.x;
      if (region.width <= 0) region.width = 100;
    }
    if (wanted.y + wanted.height > limitHeight) {
      region.height = limitHeight - region.y;
      if (region.height <= 0) region.height = 100;
    }
  }
  m_ReallyTabletRegion = region;
}

void CMapping::ComputeParameter() {
  const CGRectF screen = m_ReallyScreenRegion;
  const CGRectF tablet = m_ReallyTabletRegion;
  m_ScaleX = screen.width / (tablet.width == 0 ? 1.0f : tablet.width);
  m_ScaleY = screen.height / (tablet.height == 0 ? 1.0f : tablet.height);
  m_DeltaX = tablet.x * m_ScaleX - screen.x;
  m_DeltaY = tablet.y * m_ScaleY - screen.y;
}

bool CMapping::GetScreenMappingPoint(const CGPointF& tabletPoint, CGPointF& screenPoint) const {
  if (direction_ == Direction::None) return false;
  const float px = tabletPoint.x;
  const float py = tabletPoint.y;
  float tx = px;
  float ty = py;
  switch (direction_) {
    case Direction::Deg180:
      tx = m_TabletSize.width - px;
      ty = m_TabletSize.height - py;
      break;
    case Direction::Deg90:
      tx = m_TabletSize.height - py;
      ty = px;
      break;
    case Direction::Deg270:
      tx = py;
      ty = m_TabletSize.width - px;
      break;
    default:
      break;
  }
  const CGRectF area = m_ReallyTabletRegion;
  if (!(area.x <= tx && tx <= area.x + area.width && area.y <= ty && ty <= area.y + area.height)) return false;
  screenPoint = CGPointF{tx * m_ScaleX - m_DeltaX, ty * m_ScaleY - m_DeltaY};
  return true;
}
