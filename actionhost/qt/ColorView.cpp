#include "ColorView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
// Sizes outside this range are not drawable text; a size beyond the box is clipped anyway.
constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 1000;
// Outline width as a share of the text size; the inner half of it lies under the fill.
constexpr double kOutlineShare = 0.08;
}  // namespace

ColorView::ColorView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void ColorView::setColor(const QColor& fill) {
  m_fillColor = fill;
  update();
}

void ColorView::setStrColor(const QColor& color) {
  m_strColor = color;
  update();
}

void ColorView::setStrSize(int points) {
  m_strSize = std::clamp(points, kMinPoints, kMaxPoints);
  update();
}

void ColorView::setStr(const QString& text) {
  m_ShowStr = text;
  update();
}

void ColorView::paintEvent(QPaintEvent* event) {
  if (m_ShowStr.isEmpty()) return;
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(event->rect(), m_fillColor);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(rect());

  QFont font = QApplication::font();
  font.setPointSize(m_strSize);
  const QFontMetricsF metrics(font);
  const double textWidth = metrics.horizontalAdvance(m_ShowStr);
  const double textHeight = metrics.height();
  const QPointF origin(width() * 0.5 - textWidth * 0.5, height() * 0.5 - textHeight * 0.5);

  QPainterPath text;
  text.addText(origin + QPointF(0, metrics.ascent()), font, m_ShowStr);
  painter.strokePath(text, QPen(Qt::black, std::max(1.0, m_strSize * kOutlineShare), Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
  painter.fillPath(text, m_strColor);
}
