#include "OutlineText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
// Outline width as a share of the text size; the inner half of it lies under the fill.
constexpr double kOutlineShare = 0.08;
}  // namespace

int OutlineText::ClampPoints(int points) { return std::clamp(points, kMinPoints, kMaxPoints); }

void OutlineText::Draw(QPainter& painter, const QRectF& bounds, const QString& text, int points,
                       const QColor& color) {
  if (text.isEmpty()) return;
  const int size = ClampPoints(points);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(bounds);

  QFont font = QApplication::font();
  font.setPointSize(size);
  const QFontMetricsF metrics(font);
  const double textWidth = metrics.horizontalAdvance(text);
  const double textHeight = metrics.height();
  const QPointF origin(bounds.x() + bounds.width() * 0.5 - textWidth * 0.5,
                       bounds.y() + bounds.height() * 0.5 - textHeight * 0.5);

  QPainterPath path;
  path.addText(origin + QPointF(0, metrics.ascent()), font, text);
  painter.strokePath(path, QPen(Qt::black, std::max(1.0, size * kOutlineShare), Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
  painter.fillPath(path, color);
  painter.restore();
}
