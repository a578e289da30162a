#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <array>

#include "MappingArea.h"

class QLineEdit;
class QPainter;

// What the screen and tablet area editors share as widgets: the mouse forwarded to the
// geometry, the edited rectangle and its handles drawn, and four edge fields kept filled.
class MappingPaintView : public QWidget {
  Q_OBJECT

 public:
  // Four fields that show a rectangle's left, right, top and bottom edges.
  class EdgeFields {
   public:
    void Set(QLineEdit* left, QLineEdit* right, QLineEdit* top, QLineEdit* bottom);
    void Show(RegionEdges edges) const;

   private:
    std::array<QPointer<QLineEdit>, 4> fields_;
  };

  // Allows or stops editing; a stopped editor ends its drag and greys the rectangle.
  void SetEnable(bool enable);
  bool IsEditEnabled() const { return Area().IsEnabled(); }

  QSize sizeHint() const override { return QSize(320, 220); }
  QSize minimumSizeHint() const override { return QSize(120, 80); }

  static QRectF ToQRect(CGRectF rect) { return QRectF(rect.x, rect.y, rect.width, rect.height); }
  static CGRectF ToCGRect(const QRectF& rect) {
    return CGRectF{static_cast<float>(rect.x()), static_cast<float>(rect.y()), static_cast<float>(rect.width()),
                   static_cast<float>(rect.height())};
  }

 protected:
  explicit MappingPaintView(QWidget* parent);

  // The part of the view the picture is fitted into: a margin keeps the corner handles of a
  // rectangle at the picture's edge inside the view.
  CGRectF FitBounds() const;

  virtual MappingArea& Area() = 0;
  virtual const MappingArea& Area() const = 0;
  // Fills the edge fields after the rectangle changed.
  virtual void ShowRegionUI() = 0;
  // Draws the rectangle with its four handles, coloured by what the mouse holds.
  void DrawRegion(QPainter& painter) const;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateCursor(CGPointF viewPoint);
};
