#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QWidget>
#include <vector>

class PenPaintParent;

// The pen test's drawing surface: draws with the pen's pressure as line width, from the
// tablet's events, or from the mouse at full pressure. A stroke is kept as pieces of one width
// each, joined where the width changes.
class PenPaintView : public QWidget {
  Q_OBJECT

 public:
  struct PenPath {
    QPainterPath path;
    int width = 0;
  };

  explicit PenPaintView(QWidget* parent = nullptr);

  void SetParent(PenPaintParent* parent) { m_Parent = parent; }
  // Removes every stroke.
  void CleanView();
  const std::vector<PenPath>& GetPathArray() const { return m_PathArray; }

  // Line width for a pressure of 0 to 1: 1 to 11.
  static int LineWidth(double pressure);

  QSize sizeHint() const override { return QSize(360, 240); }

 protected:
  void tabletEvent(QTabletEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void PenDown(QPointF point);
  void PenDragged(QPointF point, double pressure);
  void PenUp();
  bool PenIsDown() const { return m_PreviousPoint != QPointF(-1, -1); }

  PenPaintParent* m_Parent = nullptr;
  QPointF m_PreviousPoint{-1, -1};
  int m_PreviousLineWidth = 0;
  bool m_bMouseDown = false;
  std::vector<PenPath> m_PathArray;
};
