#pragma once

#include <cstddef>
#include <vector>

#include "MappingArea.h"

// The screen area editor's geometry: every display in its place on the desktop, fitted into
// the view, and the part of the desktop (desktop coordinates) the tablet is mapped to.
class ScreenMappingArea : public MappingArea {
 public:
  // Fits the desktop made of these displays into a view of the given bounds and clamps the
  // rectangle. Without a display the last desktop stays; without a view area the last fit stays.
  void ComputeParamter(CGRectF bounds, const std::vector<CGRectF>& displays);

  // Sets the rectangle and clamps it to the desktop.
  void SetRegion(CGRectF region);
  void SetRegionByUICoordinate(CGRectF region) { SetRegion(region); }
  CGRectF GetRegion() const { return m_FlippedRegion; }
  CGRectF GetFlippedRegion() const { return m_FlippedRegion; }
  // Stores without clamping.
  void SetFlippedRegion(CGRectF region) { m_FlippedRegion = region; }
  // Clamps the rectangle to the desktop; true when it already lay inside.
  bool CheckFlippedRegion();

  CGRectF GetTotalFlippedRect() const { return m_TotalFlippedScreenRect; }
  size_t GetNumberMonitor() const { return m_ScreenFlippedRectArray.size(); }
  // Display i's bounds; (0, 0, 10, 10) for a display that does not exist.
  CGRectF GetMonitorFlippedRect(size_t index) const;
  // The displays in view coordinates, in the same order.
  const std::vector<MyRect>& GetDrawScreenRectArray() const { return m_DrawScreenRectArray; }

  CGRectF EditedRect() const override { return m_FlippedRegion; }
  CGRectF UIToPaintCoordinate(CGRectF rect) const override;
  CGRectF PaintToUICoordinate(CGRectF rect) const override;
  CGPointF PaintToUICoordinatePoint(CGPointF point) const override;

 protected:
  CGRectF EditBounds() const override { return m_TotalFlippedScreenRect; }
  void StoreDraggedRect(CGRectF rect) override { SetFlippedRegion(rect); }

 private:
  CGRectF m_TotalFlippedScreenRect;
  std::vector<MyRect> m_ScreenFlippedRectArray;
  std::vector<MyRect> m_DrawScreenRectArray;
};
