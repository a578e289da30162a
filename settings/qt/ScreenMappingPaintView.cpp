#include "ScreenMappingPaintView.h"

#include <QPainter>
#include <QResizeEvent>

ScreenMappingPaintView::ScreenMappingPaintView(const Displays& displays, QWidget* parent)
    : MappingPaintView(parent), displays_(displays) {
  setAccessibleName(QStringLiteral("Screen area"));
  setAccessibleDescription(QStringLiteral("The displays and the part of the desktop the tablet is mapped to"));
  ComputeParamter();
}

void ScreenMappingPaintView::ComputeParamter() {
  m_Area.ComputeParamter(FitBounds(), displays_.ActiveDisplays());
  ShowScreenUI();
  ShowScreenRegionUI();
  update();
}

void ScreenMappingPaintView::SetRegion(CGRectF region) {
  m_Area.SetRegion(region);
  ShowScreenRegionUI();
  update();
}

void ScreenMappingPaintView::SetScreenUI(QLineEdit* left, QLineEdit* right, QLineEdit* top, QLineEdit* bottom) {
  m_tfScreen.Set(left, right, top, bottom);
  ShowScreenUI();
}

void ScreenMappingPaintView::SetScreenRegionUI(QLineEdit* left, QLineEdit* right, QLineEdit* top,
                                               QLineEdit* bottom) {
  m_tfRegion.Set(left, right, top, bottom);
  ShowScreenRegionUI();
}

void ScreenMappingPaintView::ShowScreenUI() { m_tfScreen.Show(MappingArea::EdgesOf(m_Area.GetTotalFlippedRect())); }

void ScreenMappingPaintView::ShowScreenRegionUI() { m_tfRegion.Show(MappingArea::EdgesOf(m_Area.GetRegion())); }

void ScreenMappingPaintView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ComputeParamter();
}

void ScreenMappingPaintView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(ToQRect(m_Area.GetDrawRect()), Qt::white);
  const QColor display = QColor::fromRgbF(0.25, 0.45, 0.85);
  painter.setPen(QPen(Qt::black, 1));
  bool first = true;
  for (const MyRect& screen : m_Area.GetDrawScreenRectArray()) {
    const QRectF rect = ToQRect(screen.GetRect());
    painter.setBrush(display);
    painter.drawRect(rect);
    if (first) {
      // The main display's menu bar.
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height() / 20));
      first = false;
    }
  }
  DrawRegion(painter);
}
