#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CGSizeF.h"
#include "MappingArea.h"
#include "TabletSurface.h"

// The tablet area editor's geometry: the tablet surface in its direction, fitted into the
// view, the edge strips set aside for soft buttons and the used part of the surface. The
// stored rectangle (`m_FlippedRegion`) is relative to the usable surface's origin in direction
// coordinates; `m_ModulateRegion` is the same rectangle in absolute direction coordinates.
class TabletMappingArea : public MappingArea {
 public:
  TabletMappingArea();

  // Fits the surface in its direction into the view bounds. A view without area keeps the last fit.
  void SetBoundRect(CGRectF bounds);
  void ComputeParamter();

  // Sets the stored rectangle and clamps it to the usable surface.
  void SetRegion(CGRectF region);
  CGRectF GetRegion() const { return m_FlippedRegion; }
  CGRectF GetFlippedRegion() const { return m_FlippedRegion; }
  // Store without clamping; each derives the other rectangle.
  void SetFlippedRegion(CGRectF region);
  void SetModulateRegion(CGRectF region);
  CGRectF GetModulateRegion() const { return m_ModulateRegion; }
  CGRectF GetUseRegion() const { return m_UseRegion; }
  CGRectF GetDirectionUseRegion() const { return m_DirectionUseRegion; }

  // A size that is not a positive number in both axes is ignored: the last size stays.
  void SetTabletSize(CGSizeF size);
  CGSizeF GetTabletSize() const { return m_TabletSize; }
  void SetTabletDirection(const std::string& direction);
  const std::string& GetTabletDirection() const { return m_Direction; }
  // Board type, switched-on strips and the four strips in tablet coordinates; no board type
  // changes nothing.
  void SetModulate(const std::optional<std::string>& boardType, int32_t sideMask, CGRectF left, CGRectF right,
                   CGRectF top, CGRectF bottom);
  const std::string& GetBoardType() const { return m_BoardType; }
  int32_t GetModulateSideMask() const { return m_bModulateSideMask; }
  // The switched-on strips in view coordinates, in the order left, right, top, bottom (only
  // on a modulating board).
  std::vector<CGRectF> GetDrawModulateRects() const;
  // The row of button squares drawn over a strip (view coordinates): sides of the strip's
  // truncated thickness, one and a half sides apart from its start.
  static std::vector<CGRectF> StripSquares(CGRectF strip);

  // Clamps `m_ModulateRegion` to the usable surface; true when it already lay inside.
  bool CheckModulateRegion();
  CGRectF UIToDirectionCoordinate(CGRectF rect) const;

  CGRectF EditedRect() const override { return m_ModulateRegion; }
  CGRectF UIToPaintCoordinate(CGRectF rect) const override;
  CGRectF PaintToUICoordinate(CGRectF rect) const override;
  CGPointF PaintToUICoordinatePoint(CGPointF point) const override;

 protected:
  CGRectF EditBounds() const override { return m_DirectionUseRegion; }
  void StoreDraggedRect(CGRectF rect) override { SetModulateRegion(rect); }

 private:
  void ComputeUseRegion();
  void ComputeDirectionUseRegion();
  void ComputeModulateRegion();
  void ComputeFlippedRegion();
  void ComputeModulateDraw();
  // Clamps and derives the stored rectangle again.
  void ClampRegion();

  CGRectF m_ModulateRegion;
  std::string m_Direction = "Direction-0";
  TabletDirection direction_ = TabletDirection::Deg0;
  CGSizeF m_TabletSize{10000, 6250};
  CGRectF m_UseRegion;
  CGRectF m_DirectionUseRegion;
  std::string m_BoardType = "BoardNormal";
  int32_t m_bModulateSideMask = 0;
  CGRectF m_ModulateLeftSide;
  CGRectF m_ModulateRightSide;
  CGRectF m_ModulateTopSide;
  CGRectF m_ModulateBottomSide;
  CGRectF m_DrawModulateLeft;
  CGRectF m_DrawModulateRight;
  CGRectF m_DrawModulateTop;
  CGRectF m_DrawModulateBottom;
};
