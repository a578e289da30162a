#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CGSizeF.h"
#include "Displays.h"
#include "MyPoint.h"
#include "MyRect.h"

// Maps tablet coordinates (device units) of one tablet onto the global screen space.
// Configured from the device's mapping document; the screen side is recomputed when the
// displays change. Mapping a point allocates nothing and changes nothing.
class CMapping {
 public:
  explicit CMapping(const Displays& displays);

  // Reads the display rectangles and their bounding rectangle.
  void ComputeScreenParameter();
  // A nullopt mode stores only the index.
  void SetScreenParam(const std::optional<std::string>& areaMode, int32_t monitorIndex);
  void SetScreenRegion(CGRectF region);
  // Stores the size; mode and direction only when both are given.
  void SetTabletParam(const std::optional<std::string>& areaMode, const std::optional<std::string>& direction,
                      CGSizeF tabletSize);
  // The region in turned coordinates.
  void SetTabletRegion(CGRectF region);
  // Nothing happens without a board type.
  void SetBoardTypeParam(const std::optional<std::string>& boardType, int32_t modulateMask, CGRectF leftSide,
                         CGRectF rightSide, CGRectF topSide, CGRectF bottomSide);

  void CheckScreenRegion();
  void CheckTabletRegion();
  // The tablet rectangle left after the switched-on edge strips, before turning.
  CGRectF ComputeCanUseRegion() const;
  CGRectF ToDirectionCoordinate(CGRectF rect) const;
  void ComputeParameter();

  // True and the screen point when the tablet point lies in the mapped area (edges
  // included); false, screenPoint untouched, otherwise or when no direction is set.
  bool GetScreenMappingPoint(const CGPointF& tabletPoint, CGPointF& screenPoint) const;

  const std::vector<MyRect>& GetScreenRectArray() const { return m_ScreenRectArray; }
  CGRectF GetTotalScreen() const { return m_TotalScreen; }
  CGRectF GetReallyScreenRegion() const { return m_ReallyScreenRegion; }
  CGRectF GetReallyTabletRegion() const { return m_ReallyTabletRegion; }
  float GetScaleX() const { return m_ScaleX; }
  float GetScaleY() const { return m_ScaleY; }
  float GetDeltaX() const { return m_DeltaX; }
  float GetDeltaY() const { return m_DeltaY; }

 private:
  enum class Direction { None, Deg0, Deg90, Deg180, Deg270, Other };
  static Direction ParseDirection(const std::string& direction);
  // Strips count only on a modulating board.
  int32_t EffectiveModulateMask() const;

  const Displays& displays_;

  std::string m_ScreenAreaMode;
  std::vector<MyRect> m_ScreenRectArray;
  CGRectF m_TotalScreen;
  int32_t m_ScreenIndex = 0;
  CGRectF m_ScreenRegion;
  CGRectF m_ReallyScreenRegion;
  std::string m_TabletAreaMode;
  std::string m_TabletDirection;
  std::string m_BoardType = "BoardNormal";
  int32_t m_BoardModulateMask = 0;
  CGRectF m_BoardModulateLeftSide;
  CGRectF m_BoardModulateRightSide;
  CGRectF m_BoardModulateTopSide;
  CGRectF m_BoardModulateBottomSide;
  CGSizeF m_TabletSize;
  CGRectF m_TabletRegion;
  CGRectF m_ReallyTabletRegion;
  float m_ScaleX = 1.0f;
  float m_ScaleY = 1.0f;
  float m_DeltaX = 0.0f;
  float m_DeltaY = 0.0f;

  // m_TabletDirection decoded once, for the per-report path.
  Direction direction_ = Direction::None;
};
