#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "FakeDisplays.h"
#include "ScreenMappingPaintView.h"
#include "TabletMappingPaintView.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

// A drag by the left button; QTest's own move carries no button on every platform.
void DragTo(QWidget& view, QPointF to) {
  QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
}

void Drag(QWidget& view, QPoint from, QPoint to) {
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
  DragTo(view, QPointF((from + to) / 2));
  DragTo(view, QPointF(to));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
}

QPoint Corner(const MappingPaintView&, CGRectF viewRect, bool right, bool bottom) {
  return QPoint(static_cast<int>(viewRect.x + (right ? viewRect.width : 0)),
                static_cast<int>(viewRect.y + (bottom ? viewRect.height : 0)));
}

class ScreenMappingPaintViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetsApp();
    displays_.SetDisplays({{0, 0, 1280, 800}});
    view_ = std::make_unique<ScreenMappingPaintView>(displays_);
    // 200 x 150 inside a margin of 6 points for the handles.
    view_->resize(212, 162);
    view_->show();  // a hidden widget gets its resize event only when shown
    for (auto& field : fields_) field = std::make_unique<QLineEdit>();
    view_->SetScreenUI(fields_[0].get(), fields_[1].get(), fields_[2].get(), fields_[3].get());
    view_->SetScreenRegionUI(fields_[4].get(), fields_[5].get(), fields_[6].get(), fields_[7].get());
    view_->SetRegion(CGRectF{320, 160, 640, 480});  // (56, 43, 100, 75) in the view
  }
  CGRectF ViewRegion() const { return view_->GetArea().UIToPaintCoordinate(view_->GetRegion()); }
  QString Fields(size_t first) const {
    return QStringList{fields_[first]->text(), fields_[first + 1]->text(), fields_[first + 2]->text(),
                       fields_[first + 3]->text()}
        .join(' ');
  }

  FakeDisplays displays_;
  std::unique_ptr<ScreenMappingPaintView> view_;
  std::array<std::unique_ptr<QLineEdit>, 8> fields_;
};

TEST_F(ScreenMappingPaintViewTest, ResizeRefitsTheDesktopAndFillsTheFields) {
  EXPECT_FLOAT_EQ(view_->GetArea().GetScale(), 0.15625f);
  EXPECT_EQ(Fields(0), "0 1280 0 800");
  EXPECT_EQ(Fields(4), "320 960 160 640");
  view_->resize(412, 312);
  EXPECT_FLOAT_EQ(view_->GetArea().GetScale(), 0.3125f);
  EXPECT_EQ(view_->GetArea().GetDrawRect(), (CGRectF{6, 31, 400, 250}));
}

TEST_F(ScreenMappingPaintViewTest, ACornerDragStopsTenPointsShortOfTheOtherCorner) {
  Drag(*view_, Corner(*view_, ViewRegion(), false, false), QPoint(196, 146));
  const CGRectF region = view_->GetRegion();
  EXPECT_FLOAT_EQ(region.width, 64);  // 10 points at 0.15625 points per pixel of the desktop
  EXPECT_FLOAT_EQ(region.height, 64);
  EXPECT_FLOAT_EQ(region.x + region.width, 960);
  EXPECT_FLOAT_EQ(region.y + region.height, 640);
  EXPECT_EQ(Fields(4), "896 960 576 640");
  EXPECT_EQ(view_->GetArea().GetRegionActive(), 0);
}

TEST_F(ScreenMappingPaintViewTest, AMoveStopsAtTheDesktopsEdgeAndKeepsItsSize) {
  Drag(*view_, QPoint(106, 81), QPoint(205, 155));
  EXPECT_EQ(view_->GetRegion(), (CGRectF{640, 320, 640, 480}));
  EXPECT_EQ(Fields(4), "640 1280 320 800");
}

TEST_F(ScreenMappingPaintViewTest, ADisabledEditorIgnoresTheMouse) {
  view_->SetEnable(false);
  Drag(*view_, QPoint(106, 81), QPoint(16, 16));
  Drag(*view_, Corner(*view_, ViewRegion(), true, true), QPoint(196, 146));
  EXPECT_EQ(view_->GetRegion(), (CGRectF{320, 160, 640, 480}));
  EXPECT_EQ(view_->GetArea().GetRegionActive(), 0);
  view_->SetEnable(true);
  Drag(*view_, QPoint(106, 81), QPoint(96, 81));
  EXPECT_EQ(view_->GetRegion().x, 256);
}

TEST_F(ScreenMappingPaintViewTest, PaintsTheDisplayTheMenuBarAndTheRectangle) {
  displays_.SetDisplays({{0, 0, 1280, 800}, {1280, 0, 1280, 800}});
  view_->ComputeParamter();  // two displays side by side: 100 x 62.5 points each from (6, 49)
  view_->SetRegion(CGRectF{0, 0, 10, 10});
  const QImage image = view_->grab().toImage();
  const QColor display = image.pixelColor(156, 106);
  EXPECT_GT(display.blue(), 150);
  EXPECT_LT(display.red(), 120);
  EXPECT_EQ(image.pixel(56, 51), qRgb(255, 255, 255));  // the menu bar of the main display
  EXPECT_GT(image.pixelColor(156, 51).blue(), 150);      // none on the other one
  EXPECT_FALSE(view_->accessibleName().isEmpty());
}

class TabletMappingPaintViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetsApp();
    view_ = std::make_unique<TabletMappingPaintView>();
    view_->resize(212, 137);  // 10000 x 6250 at 0.02 from (6, 6): one point is 50 units
    view_->show();
    for (auto& field : fields_) field = std::make_unique<QLineEdit>();
    view_->SetTabletRegionUI(fields_[0].get(), fields_[1].get(), fields_[2].get(), fields_[3].get());
  }
  std::unique_ptr<TabletMappingPaintView> view_;
  std::array<std::unique_ptr<QLineEdit>, 4> fields_;
};

TEST_F(TabletMappingPaintViewTest, ACornerDragStopsTenPointsShortAndAtTheStrip) {
  view_->SetModulate("BoardModulate", 1, CGRectF{0, 0, 500, 6250}, {}, {}, {});
  view_->SetRegion(CGRectF{1000, 1000, 4000, 2000});
  // (36, 26, 80, 40) in the view; moved into the strip, it stops at the usable surface.
  Drag(*view_, QPoint(76, 46), QPoint(0, 0));
  EXPECT_EQ(view_->GetRegion(), (CGRectF{0, 0, 4000, 2000}));
  EXPECT_EQ(view_->GetModulateRegion(), (CGRectF{500, 0, 4000, 2000}));
  const CGRectF viewRect = view_->GetArea().UIToPaintCoordinate(view_->GetModulateRegion());
  Drag(*view_, Corner(*view_, viewRect, true, true), QPoint(0, 0));
  EXPECT_EQ(view_->GetModulateRegion(), (CGRectF{500, 0, 500, 500}));
  EXPECT_EQ(QStringList({fields_[0]->text(), fields_[1]->text(), fields_[2]->text(), fields_[3]->text()}),
            QStringList({"0", "500", "0", "500"}));
}

TEST_F(TabletMappingPaintViewTest, ResizeAndTurnRefitTheSurfaceAndTheStrips) {
  view_->SetModulate("BoardModulate", 1 | 2, CGRectF{0, 0, 500, 6250}, CGRectF{9500, 0, 500, 6250}, {}, {});
  view_->SetTabletDirection("Direction-90");
  view_->resize(262, 212);  // 6250 x 10000 at 0.02, centred: 125 wide, from x 68
  EXPECT_FLOAT_EQ(view_->GetArea().GetScale(), 0.02f);
  EXPECT_EQ(view_->GetArea().GetDeltaX(), -68);
  const auto strips = view_->GetArea().GetDrawModulateRects();
  ASSERT_EQ(strips.size(), 2u);
  // Turned a quarter, the left strip lies along the top.
  EXPECT_EQ(strips[0], (CGRectF{68, 6, 125, 10}));
  const QImage image = view_->grab().toImage();
  EXPECT_EQ(image.pixel(106, 11), QColor::fromRgbF(0.3, 0.3, 0.9).rgb());  // a button square
  EXPECT_EQ(image.pixelColor(136, 26).red(), image.pixelColor(136, 26).blue());  // grey, not the strip
}

TEST_F(TabletMappingPaintViewTest, ADisabledEditorIgnoresTheMouse) {
  view_->SetRegion(CGRectF{1000, 1000, 4000, 2000});
  view_->SetEnable(false);
  Drag(*view_, QPoint(66, 46), QPoint(0, 0));
  EXPECT_EQ(view_->GetRegion(), (CGRectF{1000, 1000, 4000, 2000}));
}

}  // namespace
