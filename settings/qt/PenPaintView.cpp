#include "PenPaintView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>
#include <algorithm>
#include <cmath>

#include "PenPaintParent.h"

PenPaintView::PenPaintView(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Pen test drawing area"));
  setAccessibleDescription(QStringLiteral("Draw with the pen: the line grows wider with the pressure"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int PenPaintView::LineWidth(double pressure) {
  const double p = std::isfinite(pressure) ? std::clamp(pressure, 0.0, 1.0) : 0.0;
  return static_cast<int>(p * 100 / 10) + 1;
}

void PenPaintView::CleanView() {
  m_PathArray.clear();
  update();
}

void PenPaintView::PenDown(QPointF point) {
  m_PreviousPoint = point;
  m_PreviousLineWidth = 0;
  m_bMouseDown = true;
}

void PenPaintView::PenDragged(QPointF point, double pressure) {
  const int width = LineWidth(pressure);
  if (m_Parent) {
    m_Parent->SetXY(static_cast<int>(point.x()), static_cast<int>(point.y()));
    m_Parent->SetPressure(static_cast<float>(std::clamp(std::isfinite(pressure) ? pressure : 0.0, 0.0, 1.0)));
  }
  const QPointF previous = m_PreviousPoint;
  if (width == m_PreviousLineWidth && !m_PathArray.empty()) {
    m_PathArray.back().path.lineTo(point);
  } else {
    // Pieces of one stroke join; a fresh press starts apart.
    if (!m_bMouseDown && !m_PathArray.empty()) m_PathArray.back().path.lineTo(point);
    m_bMouseDown = false;
    PenPath piece;
    piece.width = width;
    piece.path.moveTo(point);
    m_PathArray.push_back(std::move(piece));
  }
  // Only the new segment needs painting.
  const qreal margin = std::max(width, m_PreviousLineWidth) / 2.0 + 2;
  update(QRectF(previous, point).normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect());
  m_PreviousPoint = point;
  m_PreviousLineWidth = width;
}

void PenPaintView::PenUp() {
  m_bMouseDown = false;
  m_PreviousPoint = QPointF(-1, -1);
  m_PreviousLineWidth = 0;
  if (m_Parent) {
    m_Parent->SetXY(0, 0);
    m_Parent->SetPressure(0);
  }
}

void PenPaintView::tabletEvent(QTabletEvent* event) {
  // Accepted, so that Qt makes no mouse events of the same pen.
  event->accept();
  switch (event->type()) {
    case QEvent::TabletPress:
      if (event->button() == Qt::LeftButton) PenDown(event->position());
      break;
    case QEvent::TabletMove:
      if (PenIsDown()) PenDragged(event->position(), event->pressure());
      break;
    case QEvent::TabletRelease:
      if (PenIsDown() && event->button() == Qt::LeftButton) PenUp();
      break;
    default:
      break;
  }
}

void PenPaintView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  PenDown(event->position());
}

void PenPaintView::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) && PenIsDown()) PenDragged(event->position(), 1.0);
}

void PenPaintView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  if (PenIsDown()) PenUp();
}

void PenPaintView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const PenPath& piece : m_PathArray) {
    painter.setPen(QPen(Qt::black, piece.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(piece.path);
  }
}
