#include "TabletMappingArea.h"

#include <algorithm>
#include <cmath>

namespace {
// A hand-edited strip that is not made of numbers is read as no strip.
CGRectF FiniteOrEmpty(CGRectF r) {
  const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
  return finite ? r : CGRectF{};
}
}  // namespace

TabletMappingArea::TabletMappingArea() {
  ComputeUseRegion();
  ComputeDirectionUseRegion();
  ComputeModulateRegion();
}

void TabletMappingArea::SetBoundRect(CGRectF bounds) {
  if (bounds.width > 0 && bounds.height > 0) m_BoundRect = bounds;
}

void TabletMappingArea::ComputeParamter() {
  const bool sideways = direction_ == TabletDirection::Deg90 || direction_ == TabletDirection::Deg270;
  const float width = sideways ? m_TabletSize.height : m_TabletSize.width;
  const float height = sideways ? m_TabletSize.width : m_TabletSize.height;
  FitPicture(m_BoundRect, width, height);
  // The strips follow the fit, so that a resized view draws them in place.
  ComputeModulateDraw();
}

void TabletMappingArea::SetRegion(CGRectF region) {
  SetFlippedRegion(region);
  ClampRegion();
}

void TabletMappingArea::SetFlippedRegion(CGRectF region) {
  m_FlippedRegion = region;
  ComputeModulateRegion();
}

void TabletMappingArea::SetModulateRegion(CGRectF region) {
  m_ModulateRegion = region;
  ComputeFlippedRegion();
}

void TabletMappingArea::SetTabletSize(CGSizeF size) {
  if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width <= 0 || size.height <= 0) return;
  m_TabletSize = size;
  ComputeParamter();
  ComputeUseRegion();
  ComputeDirectionUseRegion();
  ComputeModulateDraw();
  ClampRegion();
}

void TabletMappingArea::SetTabletDirection(const std::string& direction) {
  m_Direction = direction;
  direction_ = ParseTabletDirection(direction);
  ComputeParamter();
  ComputeDirectionUseRegion();
  ComputeModulateDraw();
  ComputeModulateRegion();
  ClampRegion();
}

void TabletMappingArea::SetModulate(const std::optional<std::string>& boardType, int32_t sideMask, CGRectF left,
                                    CGRectF right, CGRectF top, CGRectF bottom) {
  if (!boardType) return;
  m_BoardType = *boardType;
  m_bModulateSideMask = sideMask;
  m_ModulateLeftSide = FiniteOrEmpty(left);
  m_ModulateRightSide = FiniteOrEmpty(right);
  m_ModulateTopSide = FiniteOrEmpty(top);
  m_ModulateBottomSide = FiniteOrEmpty(bottom);
  ComputeUseRegion();
  ComputeDirectionUseRegion();
  ComputeModulateDraw();
  ComputeModulateRegion();
  ClampRegion();
}

std::vector<CGRectF> TabletMappingArea::GetDrawModulateRects() const {
  std::vector<CGRectF> strips;
  if (m_BoardType != "BoardModulate") return strips;
  if (m_bModulateSideMask & 1) strips.push_back(m_DrawModulateLeft);
  if (m_bModulateSideMask & 2) strips.push_back(m_DrawModulateRight);
  if (m_bModulateSideMask & 4) strips.push_back(m_DrawModulateTop);
  if (m_bModulateSideMask & 8) strips.push_back(m_DrawModulateBottom);
  return strips;
}

bool TabletMappingArea::CheckModulateRegion() { return ClampRect(m_ModulateRegion, m_DirectionUseRegion); }

CGRectF TabletMappingArea::UIToDirectionCoordinate(CGRectF rect) const {
  return TurnTabletRect(direction_, m_TabletSize, rect);
}

CGRectF TabletMappingArea::UIToPaintCoordinate(CGRectF rect) const {
  return CGRectF{rect.x * m_ScaleX - static_cast<float>(m_DeltaX), rect.y * m_ScaleY - static_cast<float>(m_DeltaY),
                 rect.width * m_ScaleX, rect.height * m_ScaleY};
}

CGRectF TabletMappingArea::PaintToUICoordinate(CGRectF rect) const {
  const CGPointF origin = PaintToUICoordinatePoint(CGPointF{rect.x, rect.y});
  return CGRectF{origin.x, origin.y, rect.width / m_ScaleX, rect.height / m_ScaleY};
}

CGPointF TabletMappingArea::PaintToUICoordinatePoint(CGPointF point) const {
  return CGPointF{(point.x + static_cast<float>(m_DeltaX)) / m_ScaleX,
                  (point.y + static_cast<float>(m_DeltaY)) / m_ScaleY};
}

void TabletMappingArea::ComputeUseRegion() {
  if (m_BoardType != "BoardModulate") {
    m_UseRegion = CGRectF{0, 0, m_TabletSize.width, m_TabletSize.height};
    return;
  }
  m_UseRegion = TabletUseRegion(m_TabletSize, m_bModulateSideMask, m_ModulateLeftSide, m_ModulateRightSide,
                                m_ModulateTopSide, m_ModulateBottomSide);
}

void TabletMappingArea::ComputeDirectionUseRegion() { m_DirectionUseRegion = UIToDirectionCoordinate(m_UseRegion); }

void TabletMappingArea::ComputeModulateRegion() {
  m_ModulateRegion = CGRectF{m_FlippedRegion.x + m_DirectionUseRegion.x, m_FlippedRegion.y + m_DirectionUseRegion.y,
                             m_FlippedRegion.width, m_FlippedRegion.height};
}

void TabletMappingArea::ComputeFlippedRegion() {
  m_FlippedRegion = CGRectF{m_ModulateRegion.x - m_DirectionUseRegion.x, m_ModulateRegion.y - m_DirectionUseRegion.y,
                            m_ModulateRegion.width, m_ModulateRegion.height};
}

void TabletMappingArea::ComputeModulateDraw() {
  m_DrawModulateLeft = UIToPaintCoordinate(UIToDirectionCoordinate(m_ModulateLeftSide));
  m_DrawModulateRight = UIToPaintCoordinate(UIToDirectionCoordinate(m_ModulateRightSide));
  m_DrawModulateTop = UIToPaintCoordinate(UIToDirectionCoordinate(m_ModulateTopSide));
  m_DrawModulateBottom = UIToPaintCoordinate(UIToDirectionCoordinate(m_ModulateBottomSide));
}

void TabletMappingArea::ClampRegion() {
  CheckModulateRegion();
  ComputeFlippedRegion();
}

std::vector<CGRectF> TabletMappingArea::StripSquares(CGRectF strip) {
  std::vector<CGRectF> squares;
  const bool across = strip.width >= strip.height;
  const float thickness = across ? strip.height : strip.width;
  const float length = across ? strip.width : strip.height;
  if (!(thickness >= 1) || !(length >= 1) || thickness > 1.0e6f || length > 1.0e6f) return squares;
  const int side = static_cast<int>(thickness);
  const int step = side + side / 2;
  const int lengthPoints = static_cast<int>(length);
  int count = lengthPoints / step;
  if (lengthPoints - count * step > side) ++count;
  for (int i = 0; i < count; ++i) {
    const float offset = static_cast<float>(i * step);
    squares.push_back(across ? CGRectF{strip.x + offset, strip.y, static_cast<float>(side), static_cast<float>(side)}
                             : CGRectF{strip.x, strip.y + offset, static_cast<float>(side), static_cast<float>(side)});
  }
  return squares;
}
