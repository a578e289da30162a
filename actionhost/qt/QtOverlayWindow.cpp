/*
 * Shows function text in a click-through window by passing text, size and colour to a child
 * ColorView, while visibility, opacity and position are set on the window itself. Because SetAlpha
 * acts on the whole window, the text and its grey fill fade together.
 */
#include "QtOverlayWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "ColorView.h"
#include "MakeOnTopWindow.h"

namespace {
float Unit(float component) { return std::clamp(component, 0.0f, 1.0f); }
}  // namespace

QtOverlayWindow::QtOverlayWindow(QSize size) : size_(size), m_trackingWin(std::make_unique<QWidget>()) {
  MakeOnTopWindow(*m_trackingWin, OnTopInput::PassThrough);
  m_trackingWin->resize(size_);
  auto* layout = new QVBoxLayout(m_trackingWin.get());
  layout->setContentsMargins(0, 0, 0, 0);
  m_ColorView = new ColorView(m_trackingWin.get());
  m_ColorView->setColor(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.3f));
  layout->addWidget(m_ColorView);
  m_trackingWin->setWindowOpacity(1.0);
  m_trackingWin->hide();
}

// Defined here because the unique_ptr needs the complete QWidget type to delete it, and the header
// only declares it.
QtOverlayWindow::~QtOverlayWindow() = default;

void QtOverlayWindow::SetStrColor(const RGBAColor& color) {
  m_ColorView->setStrColor(QColor::fromRgbF(Unit(color.red), Unit(color.green), Unit(color.blue), Unit(color.alpha)));
}

void QtOverlayWindow::SetStrSize(int points) { m_ColorView->setStrSize(points); }

void QtOverlayWindow::SetStr(const std::string& text) { m_ColorView->setStr(QString::fromStdString(text)); }

void QtOverlayWindow::SetAlpha(float alpha) { m_trackingWin->setWindowOpacity(Unit(alpha)); }

void QtOverlayWindow::OrderFront() {
  // Placing the box at each showing lets it follow a change of primary screen or resolution.
  PlaceOnMainScreen();
  m_trackingWin->show();
  m_trackingWin->raise();
}

void QtOverlayWindow::Hide() { m_trackingWin->hide(); }

void QtOverlayWindow::PlaceOnMainScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // Centred, its bottom edge one box height less ten pixels above the screen's bottom.
  const QRect area = screen->geometry();
  const int x = area.x() + (area.width() - size_.width()) / 2;
  // On a 1920 x 1080 screen at the origin, the 600 x 100 box lands at x = 660 and y = 1080 - 90 -
  // 100 = 890.
  const int y = area.y() + area.height() - (size_.height() - 10) - size_.height();
  m_trackingWin->move(x, y);
}
