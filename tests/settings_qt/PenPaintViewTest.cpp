#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <memory>
#include <vector>

#include "PenPaintParent.h"
#include "PenPaintView.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

class RecordingParent : public PenPaintParent {
 public:
  void SetXY(int x, int y) override { xy.emplace_back(x, y); }
  void SetPressure(float pressure) override { pressures.push_back(pressure); }
  std::vector<std::pair<int, int>> xy;
  std::vector<float> pressures;
};

class PenPaintViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetsApp();
    view_ = std::make_unique<PenPaintView>();
    view_->resize(300, 200);
    view_->show();
    view_->SetParent(&parent_);
  }

  void Tablet(QEvent::Type type, QPointF at, double pressure) {
    const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent event(type, &pen_, at, view_->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier, button,
                       buttons);
    QApplication::sendEvent(view_.get(), &event);
    EXPECT_TRUE(event.isAccepted());
  }
  // A stroke from x 20 to the right along y 100, one step of 20 points per pressure.
  void Stroke(const std::vector<double>& pressures, double y = 100) {
    Tablet(QEvent::TabletPress, QPointF(20, y), pressures.empty() ? 0 : pressures.front());
    double x = 20;
    for (double p : pressures) Tablet(QEvent::TabletMove, QPointF(x += 20, y), p);
    Tablet(QEvent::TabletRelease, QPointF(x, y), 0);
  }
  std::vector<int> Widths() const {
    std::vector<int> widths;
    for (const auto& piece : view_->GetPathArray()) widths.push_back(piece.width);
    return widths;
  }

  QPointingDevice pen_{"test pen", 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                       QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2};
  RecordingParent parent_;
  std::unique_ptr<PenPaintView> view_;
};

TEST(PenPaintViewWidth, FromPressure) {
  const std::pair<double, int> cases[] = {{0.0, 1}, {0.099, 1}, {0.1, 2}, {0.55, 6}, {1.0, 11}, {1.5, 11}, {-1, 1}};
  for (const auto& [pressure, width] : cases) EXPECT_EQ(PenPaintView::LineWidth(pressure), width) << pressure;
}

TEST_F(PenPaintViewTest, PressureChangesStartJoinedPieces) {
  Stroke({0.55, 0.55, 1.0, 1.0, 0.0});
  EXPECT_EQ(Widths(), (std::vector<int>{6, 11, 1}));
  const auto& pieces = view_->GetPathArray();
  // Each piece ends where the next one starts.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].path.currentPosition(), QPointF(pieces[i + 1].path.elementAt(0))) << i;
  }
  EXPECT_EQ(QPointF(pieces[0].path.elementAt(0)), QPointF(40, 100));
  EXPECT_EQ(QPointF(pieces[1].path.elementAt(0)), QPointF(80, 100));
}

TEST_F(PenPaintViewTest, TheParentSeesPositionAndPressureAndReleaseResetsThem) {
  Stroke({0.25, 0.75});
  ASSERT_EQ(parent_.xy.size(), 3u);
  EXPECT_EQ(parent_.xy[0], std::make_pair(40, 100));
  EXPECT_EQ(parent_.xy[1], std::make_pair(60, 100));
  EXPECT_EQ(parent_.xy.back(), std::make_pair(0, 0));
  EXPECT_EQ(parent_.pressures, (std::vector<float>{0.25f, 0.75f, 0.0f}));
}

TEST_F(PenPaintViewTest, APressAfterAReleaseStartsApart) {
  Stroke({0.5, 0.5});
  Stroke({0.5, 0.5}, 150);
  const auto& pieces = view_->GetPathArray();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].path.currentPosition(), QPointF(60, 100));
  EXPECT_EQ(QPointF(pieces[1].path.elementAt(0)), QPointF(40, 150));
}

TEST_F(PenPaintViewTest, AHoveringPenDrawsNothing) {
  Tablet(QEvent::TabletMove, QPointF(50, 50), 0);
  EXPECT_TRUE(view_->GetPathArray().empty());
  EXPECT_TRUE(parent_.xy.empty());
}

TEST_F(PenPaintViewTest, TheMouseDrawsAtFullPressure) {
  QTest::mousePress(view_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QMouseEvent move(QEvent::MouseMove, QPointF(60, 10), view_->mapToGlobal(QPointF(60, 10)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view_.get(), &move);
  QTest::mouseRelease(view_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
  EXPECT_EQ(Widths(), (std::vector<int>{11}));
  EXPECT_EQ(parent_.pressures.front(), 1.0f);
}

TEST_F(PenPaintViewTest, WidthsShowInThePictureAndCleanClearsIt) {
  // A light stroke along pixel row 50 and a heavy one along row 150, each drawn right.
  Tablet(QEvent::TabletPress, QPointF(20, 50.5), 0.05);
  for (double x : {40.0, 200.0, 260.0}) Tablet(QEvent::TabletMove, QPointF(x, 50.5), 0.05);
  Tablet(QEvent::TabletRelease, QPointF(260, 50.5), 0);
  Tablet(QEvent::TabletPress, QPointF(20, 150.5), 1.0);
  for (double x : {40.0, 200.0, 260.0}) Tablet(QEvent::TabletMove, QPointF(x, 150.5), 1.0);
  Tablet(QEvent::TabletRelease, QPointF(260, 150.5), 0);
  QImage image = view_->grab().toImage();
  EXPECT_LT(qGray(image.pixel(120, 50)), 60);
  EXPECT_GT(qGray(image.pixel(120, 54)), 200);  // width 1: nothing four points off the line
  EXPECT_LT(qGray(image.pixel(120, 154)), 60);  // width 11: still black
  view_->CleanView();
  EXPECT_TRUE(view_->GetPathArray().empty());
  image = view_->grab().toImage();
  EXPECT_EQ(image.pixel(120, 150), qRgb(255, 255, 255));
  EXPECT_FALSE(view_->accessibleName().isEmpty());
}

}  // namespace
