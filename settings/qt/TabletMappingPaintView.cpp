#include "TabletMappingPaintView.h"

#include <QPainter>
#include <QResizeEvent>

TabletMappingPaintView::TabletMappingPaintView(QWidget* parent) : MappingPaintView(parent) {
  setAccessibleName(QStringLiteral("Tablet area"));
  setAccessibleDescription(QStringLiteral("The tablet surface, its edge strips and the part of it that is used"));
  m_Area.SetBoundRect(FitBounds());
  ComputeParamter();
}

void TabletMappingPaintView::ComputeParamter() {
  m_Area.ComputeParamter();
  update();
}

void TabletMappingPaintView::SetRegion(CGRectF region) {
  m_Area.SetRegion(region);
  ShowTabletRegionUI();
  update();
}

void TabletMappingPaintView::SetTabletSize(CGSizeF size) {
  m_Area.SetTabletSize(size);
  ShowTabletRegionUI();
  update();
}

void TabletMappingPaintView::SetTabletDirection(const std::string& direction) {
  m_Area.SetTabletDirection(direction);
  ShowTabletRegionUI();
  update();
}

void TabletMappingPaintView::SetModulate(const std::optional<std::string>& boardType, int32_t sideMask, CGRectF left,
                                         CGRectF right, CGRectF top, CGRectF bottom) {
  m_Area.SetModulate(boardType, sideMask, left, right, top, bottom);
  ShowTabletRegionUI();
  update();
}

void TabletMappingPaintView::SetTabletRegionUI(QLineEdit* left, QLineEdit* right, QLineEdit* top,
                                               QLineEdit* bottom) {
  m_tfRegion.Set(left, right, top, bottom);
  ShowTabletRegionUI();
}

void TabletMappingPaintView::ShowTabletRegionUI() { m_tfRegion.Show(MappingArea::EdgesOf(m_Area.GetRegion())); }

void TabletMappingPaintView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_Area.SetBoundRect(FitBounds());
  ComputeParamter();
}

void TabletMappingPaintView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF surface = ToQRect(m_Area.GetDrawRect());
  painter.fillRect(surface, Qt::white);
  painter.fillRect(surface, QColor::fromRgbF(0.3, 0.3, 0.3));
  const QColor strip = QColor::fromRgbF(0.4, 0.4, 0.4);
  const QColor button = QColor::fromRgbF(0.3, 0.3, 0.9);
  for (const CGRectF& drawn : m_Area.GetDrawModulateRects()) {
    painter.fillRect(ToQRect(drawn), strip);
    for (const CGRectF& square : TabletMappingArea::StripSquares(drawn)) painter.fillRect(ToQRect(square), button);
  }
  DrawRegion(painter);
}
