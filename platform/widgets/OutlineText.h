#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The look of the on-screen function text: the user's colour over a black outline, centred
// in a box. The function manager's overlay and the settings window's preview both draw it
// here, so the preview shows exactly what the overlay will.
class OutlineText {
 public:
  // Sizes outside this range are not drawable text; a size beyond the box is clipped anyway.
  static constexpr int kMinPoints = 1;
  static constexpr int kMaxPoints = 1000;

  static int ClampPoints(int points);
  // Draws nothing for an empty text; clips to bounds.
  static void Draw(QPainter& painter, const QRectF& bounds, const QString& text, int points, const QColor& color);
};
