/*
 * Stores the text, its look and the fill, and paints from them. Each setter ends in update(),
 * which only schedules a repaint, so several calls in a row can share one.
 */
#include "ColorView.h"

#include <QPaintEvent>
#include <QPainter>

#include "OutlineText.h"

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
  m_strSize = OutlineText::ClampPoints(points);
  update();
}

void ColorView::setStr(const QString& text) {
  m_ShowStr = text;
  update();
}

void ColorView::paintEvent(QPaintEvent* event) {
  if (m_ShowStr.isEmpty()) return;
  QPainter painter(this);
  // Source mode writes the fill's own alpha instead of blending it with what is there; the text
  // then needs SourceOver again to blend its edges.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(event->rect(), m_fillColor);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  OutlineText::Draw(painter, rect(), m_ShowStr, m_strSize, m_strColor);
}
