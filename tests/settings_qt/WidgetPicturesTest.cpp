#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <cmath>

#include "FakeDisplays.h"
#include "PenPaintView.h"
#include "ScreenMappingPaintView.h"
#include "TabletMappingPaintView.h"
#include "actionhost_qt/WidgetsTestApp.h"

// Pictures of the editors for people to look at (build/demo), one set per Qt platform the
// test program runs on. Only their making is checked here.
namespace {

QString PicturePath(const char* name) {
  const QString folder = QStringLiteral(SUITE_BIN_DIR "/../demo");
  QDir().mkpath(folder);
  return folder + QStringLiteral("/%1-%2.png").arg(name, QGuiApplication::platformName());
}

void Save(QWidget& widget, const char* name) {
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  EXPECT_TRUE(widget.grab().save(PicturePath(name)));
}

TEST(WidgetPictures, AreaEditorsAndPenDrawing) {
  EnsureWidgetsApp();
  FakeDisplays displays;
  displays.SetDisplays({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}});
  ScreenMappingPaintView screen(displays);
  screen.resize(360, 200);
  screen.SetRegion(CGRectF{1500, 200, 1200, 700});
  Save(screen, "screen-area-editor");

  ScreenMappingPaintView disabled(displays);
  disabled.resize(360, 200);
  disabled.SetRegion(CGRectF{1920, 0, 1280, 1024});
  disabled.SetEnable(false);
  Save(disabled, "screen-area-editor-disabled");

  TabletMappingPaintView tablet;
  tablet.resize(260, 300);
  tablet.SetModulate("BoardModulate", 1 | 2, CGRectF{0, 0, 600, 6250}, CGRectF{9400, 0, 600, 6250}, {}, {});
  tablet.SetTabletDirection("Direction-90");
  tablet.SetRegion(CGRectF{500, 800, 4000, 5000});
  Save(tablet, "tablet-area-editor");

  PenPaintView pen;
  pen.resize(360, 240);
  const QPointingDevice stylus("picture pen", 9, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                               QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
  auto send = [&](QEvent::Type type, QPointF at, double pressure) {
    QTabletEvent event(type, &stylus, at, pen.mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                       type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                       type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
    QApplication::sendEvent(&pen, &event);
  };
  send(QEvent::TabletPress, QPointF(20, 120), 0.0);
  for (int i = 0; i <= 160; ++i) {
    const double t = i / 160.0;
    send(QEvent::TabletMove, QPointF(20 + 320 * t, 120 + 70 * std::sin(t * 6.283)), std::sin(t * 3.1416));
  }
  send(QEvent::TabletRelease, QPointF(340, 120), 0.0);
  Save(pen, "pen-paint-view");
  EXPECT_GT(pen.GetPathArray().size(), 10u);
}

}  // namespace
