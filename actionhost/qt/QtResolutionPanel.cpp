/*
 * Shows a text in a fixed-size, click-through box that is centred again at each Show. The label
 * draws the text, and paintEvent supplies the dark background beneath it.
 */
#include "QtResolutionPanel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "MakeOnTopWindow.h"

QtResolutionPanel::QtResolutionPanel() {
  MakeOnTopWindow(*this, OnTopInput::PassThrough);
  resize(220, 90);
  auto* layout = new QVBoxLayout(this);
  m_ShowDPIText = new QLabel(this);
  m_ShowDPIText->setAlignment(Qt::AlignCenter);
  QFont font = m_ShowDPIText->font();
  font.setPointSize(32);
  font.setBold(true);
  m_ShowDPIText->setFont(font);
  QPalette palette = m_ShowDPIText->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  m_ShowDPIText->setPalette(palette);
  layout->addWidget(m_ShowDPIText);
  hide();
}

void QtResolutionPanel::Show(const std::string& text) {
  m_ShowDPIText->setText(QString::fromStdString(text));
  // Without a primary screen the panel keeps its last position and is still shown. On a 1920 x
  // 1080 screen at the origin, the 220 x 90 panel goes to 850, 495.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  show();
  raise();
}

void QtResolutionPanel::Hide() { hide(); }

QString QtResolutionPanel::Text() const { return m_ShowDPIText->text(); }

// The window background is translucent, so this rectangle is the only backing the white text has.
// Child widgets are painted after their parent, which keeps the label on top.
void QtResolutionPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 180));
  painter.drawRoundedRect(rect(), 14, 14);
}
