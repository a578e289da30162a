#include "MappingPaintView.h"

#include <QColor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {
QColor Rgb(double r, double g, double b, double a = 1.0) { return QColor::fromRgbF(r, g, b, a); }

CGPointF ViewPoint(const QMouseEvent* event) {
  return CGPointF{static_cast<float>(event->position().x()), static_cast<float>(event->position().y())};
}

constexpr qreal kHandleSize = 10;
constexpr qreal kMargin = kHandleSize / 2 + 1;
}  // namespace

CGRectF MappingPaintView::FitBounds() const {
  return ToCGRect(QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin));
}

void MappingPaintView::EdgeFields::Set(QLineEdit* left, QLineEdit* right, QLineEdit* top, QLineEdit* bottom) {
  fields_ = {left, right, top, bottom};
}

void MappingPaintView::EdgeFields::Show(RegionEdges edges) const {
  const int values[] = {edges.left, edges.right, edges.top, edges.bottom};
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i]) fields_[i]->setText(QString::number(values[i]));
  }
}

MappingPaintView::MappingPaintView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MappingPaintView::SetEnable(bool enable) {
  Area().SetEnable(enable);
  unsetCursor();
  update();
}

void MappingPaintView::DrawRegion(QPainter& painter) const {
  const MappingArea& area = Area();
  const QRectF rect = ToQRect(area.UIToPaintCoordinate(area.EditedRect()));
  const int active = area.GetRegionActive();
  QColor fill = Rgb(0.96, 0.96, 0.99, 0.5);
  if (active == MappingArea::kWhole) fill = Rgb(0.92, 0.92, 0.98, 0.8);
  if (!area.IsEnabled()) fill = Rgb(0.76, 0.76, 0.77, 0.8);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Rgb(0.8, 0.8, 0.9), 2));
  painter.setBrush(fill);
  painter.drawRect(rect);

  const std::pair<int, QPointF> corners[] = {{MappingArea::kTopLeft, rect.topLeft()},
                                             {MappingArea::kTopRight, rect.topRight()},
                                             {MappingArea::kBottomLeft, rect.bottomLeft()},
                                             {MappingArea::kBottomRight, rect.bottomRight()}};
  for (const auto& [part, centre] : corners) {
    const bool held = active == part || active == MappingArea::kWhole;
    QColor handle = held ? Rgb(0.3, 0.3, 0.9) : Rgb(1, 1, 1);
    QColor outline = Rgb(0.2, 0.2, 0.5);
    if (!area.IsEnabled()) {
      handle = Rgb(0.85, 0.85, 0.86);
      outline = Rgb(0.55, 0.55, 0.6);
    }
    painter.setPen(QPen(outline, 1));
    painter.setBrush(handle);
    painter.drawEllipse(centre, kHandleSize / 2, kHandleSize / 2);
  }
  painter.restore();
}

void MappingPaintView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (Area().MouseDown(ViewPoint(event))) update();
  event->accept();
}

void MappingPaintView::mouseMoveEvent(QMouseEvent* event) {
  const CGPointF point = ViewPoint(event);
  if (!(event->buttons() & Qt::LeftButton)) {
    UpdateCursor(point);
    return;
  }
  if (Area().MouseDragged(point)) {
    ShowRegionUI();
    update();
  }
  event->accept();
}

void MappingPaintView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  if (Area().MouseUp()) update();
  UpdateCursor(ViewPoint(event));
  event->accept();
}

void MappingPaintView::UpdateCursor(CGPointF viewPoint) {
  if (!Area().IsEnabled()) return unsetCursor();
  switch (Area().HitRegion(viewPoint)) {
    case MappingArea::kTopLeft:
    case MappingArea::kBottomRight:
      return setCursor(Qt::SizeFDiagCursor);
    case MappingArea::kTopRight:
    case MappingArea::kBottomLeft:
      return setCursor(Qt::SizeBDiagCursor);
    case MappingArea::kWhole:
      return setCursor(Qt::SizeAllCursor);
    default:
      return unsetCursor();
  }
}
