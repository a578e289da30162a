#include "FunctionStrColorView.h"

#include <QPainter>

#include "OutlineText.h"

namespace settings {

FunctionStrColorView::FunctionStrColorView(QWidget* parent) : QWidget(parent) {
  setObjectName("FunctionStrColorView");
  // The largest size offered (70 points) must fit without clipping.
  setMinimumHeight(120);
}

void FunctionStrColorView::setStrColor(const QColor& color) {
  m_strColor = color;
  update();
}

void FunctionStrColorView::setStrSize(int points) {
  m_strSize = points;
  update();
}

void FunctionStrColorView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A mid tone, so that light and dark text colours both stand out as on a desktop.
  painter.fillRect(rect(), palette().color(QPalette::Mid));
  OutlineText::Draw(painter, rect(), m_ShowStr, m_strSize, m_strColor);
}

}  // namespace settings
