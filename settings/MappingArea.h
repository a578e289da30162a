#pragma once

#include "MyPoint.h"
#include "MyRect.h"

// The four edges of a rectangle as the edge fields show them: whole numbers, truncated.
struct RegionEdges {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RegionEdges&) const = default;
};

// What the screen and tablet area editors share: the picture fitted into the view, the
// rectangle the user edits, its hit test and its drag table. The coordinates of the
// rectangle (desktop or turned tablet units) are the subclass's; view coordinates have their
// origin at the top left, y down. Nothing here ever holds a value that is not a finite number.
class MappingArea {
 public:
  virtual ~MappingArea() = default;

  // Which part of the rectangle the mouse holds.
  enum Part { kNone = 0, kWhole = 1, kTopLeft = 2, kTopRight = 3, kBottomLeft = 4, kBottomRight = 5 };

  // Editor coordinates to view coordinates and back.
  virtual CGRectF UIToPaintCoordinate(CGRectF rect) const = 0;
  virtual CGRectF PaintToUICoordinate(CGRectF rect) const = 0;
  virtual CGPointF PaintToUICoordinatePoint(CGPointF point) const = 0;

  // The rectangle the mouse edits, in editor coordinates.
  virtual CGRectF EditedRect() const = 0;
  // The part of the rectangle under a view point; corners win over the body.
  int HitRegion(CGPointF viewPoint) const;
  // The mouse, in view coordinates; each answers whether the picture changed. All ignored
  // while disabled.
  bool MouseDown(CGPointF viewPoint);
  bool MouseDragged(CGPointF viewPoint);
  bool MouseUp();

  void SetEnable(bool enable);
  bool IsEnabled() const { return m_bEnabled; }
  int GetRegionActive() const { return m_RegionActive; }

  CGRectF GetBoundRect() const { return m_BoundRect; }
  CGRectF GetDrawRect() const { return m_DrawRect; }
  float GetScale() const { return m_ScaleX; }
  int GetDeltaX() const { return m_DeltaX; }
  int GetDeltaY() const { return m_DeltaY; }
  // The size of 10 view points in editor units: the smallest rectangle the editor keeps.
  float MinimumSize() const;

  static RegionEdges EdgesOf(CGRectF rect);

 protected:
  // The rectangle that bounds the edited one.
  virtual CGRectF EditBounds() const = 0;
  // Stores the rectangle a drag produced.
  virtual void StoreDraggedRect(CGRectF rect) = 0;

  // Centres a picture of the given size in the bounds (view coordinates). Nothing changes for
  // bounds or a picture without area, so the last fit stays.
  bool FitPicture(CGRectF bounds, float pictureWidth, float pictureHeight);
  // Keeps a rectangle inside its bounds and at least the minimum size; true when it already
  // lay inside.
  bool ClampRect(CGRectF& rect, CGRectF bounds) const;

  CGRectF m_BoundRect;
  CGRectF m_DrawRect;
  CGRectF m_FlippedRegion{0, 0, 200, 200};
  float m_ScaleX = 1.0f;
  float m_ScaleY = 1.0f;
  int m_DeltaX = 0;
  int m_DeltaY = 0;
  int m_RegionActive = kNone;
  CGPointF m_MousePushPoint;
  bool m_bEnabled = true;
};
