#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string>

#include "ColorView.h"
#include "QtOverlayWindow.h"
#include "QtResolutionPanel.h"
#include "QtSmartSearchPanel.h"
#include "WidgetsTestApp.h"

namespace {

// The view drawn alone onto a transparent image.
QImage Render(ColorView& view) {
  QImage image(view.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

struct Ink {
  int count = 0;
  QRect box;
};

// Pixels of exactly this opaque colour, and where they lie.
Ink Find(const QImage& image, QRgb colour) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) {
        ++ink.count;
        ink.box = ink.box.united(QRect(x, y, 1, 1));
      }
  return ink;
}

class QtViewsTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureWidgetsApp(); }
};

TEST_F(QtViewsTest, TextIsDrawnCentredInTheUsersColourWithABlackOutline) {
  QtOverlayWindow overlay;
  overlay.SetStrColor(RGBAColor{1.0f, 0.5f, 0.0f, 1.0f});
  overlay.SetStrSize(30);
  overlay.SetStr("HHH");
  overlay.OrderFront();
  ColorView& view = overlay.View();
  ASSERT_EQ(view.size(), QSize(600, 100));

  const QImage image = Render(view);
  const Ink colour = Find(image, qRgba(255, 128, 0, 255));
  const Ink outline = Find(image, qRgba(0, 0, 0, 255));
  EXPECT_GT(colour.count, 100);
  EXPECT_GT(outline.count, 50);
  EXPECT_TRUE(outline.box.contains(colour.box));
  // Centred: the coloured text's middle is the view's middle, give or take the glyphs' bearings.
  EXPECT_NEAR(colour.box.center().x(), view.width() / 2, 4);
  EXPECT_NEAR(colour.box.center().y(), view.height() / 2, 8);
  // The box around the text: grey at 0.3.
  EXPECT_EQ(qAlpha(image.pixel(2, 2)), 77);
  EXPECT_EQ(qRed(image.pixel(2, 2)), qGreen(image.pixel(2, 2)));
}

TEST_F(QtViewsTest, DoubleTheSizeDrawsTwiceAsLargeAroundTheSameCentre) {
  QtOverlayWindow overlay;
  overlay.SetStrColor(RGBAColor{0, 0, 1, 1});
  overlay.SetStr("H");
  overlay.OrderFront();
  overlay.SetStrSize(30);
  const Ink small = Find(Render(overlay.View()), qRgba(0, 0, 255, 255));
  overlay.SetStrSize(60);
  const Ink large = Find(Render(overlay.View()), qRgba(0, 0, 255, 255));
  ASSERT_GT(small.count, 0);
  EXPECT_NEAR(double(large.box.height()) / small.box.height(), 2.0, 0.25);
  EXPECT_NEAR(large.box.center().x(), small.box.center().x(), 3);
  EXPECT_NEAR(large.box.center().y(), small.box.center().y(), 3);
}

TEST_F(QtViewsTest, ALongTextIsClippedByTheBox) {
  QtOverlayWindow overlay;
  overlay.SetStrColor(RGBAColor{0, 1, 0, 1});
  overlay.SetStrSize(60);
  overlay.SetStr(std::string(80, 'W'));
  overlay.OrderFront();
  const QImage image = Render(overlay.View());
  EXPECT_EQ(image.size(), QSize(600, 100));
  EXPECT_GT(Find(image, qRgba(0, 255, 0, 255)).count, 0);
}

TEST_F(QtViewsTest, NoTextDrawsNothing) {
  QtOverlayWindow overlay;
  overlay.SetStr("");
  overlay.OrderFront();
  const QImage image = Render(overlay.View());
  EXPECT_EQ(Find(image, qRgba(0, 0, 0, 0)).count, image.width() * image.height());
}

TEST_F(QtViewsTest, OutOfRangeStyleIsDrawnWithoutComplaint) {
  QtOverlayWindow overlay;
  overlay.SetStrColor(RGBAColor{7.0f, -1.0f, 0.0f, 2.0f});
  overlay.SetStrSize(-5);
  overlay.SetStr("H");
  overlay.OrderFront();
  EXPECT_EQ(overlay.View().StrColor(), QColor(255, 0, 0, 255));
  EXPECT_EQ(overlay.View().StrSize(), 1);
  Render(overlay.View());
}

TEST_F(QtViewsTest, OverlayFloatsAboveWithoutTakingFocusOrClicks) {
  QtOverlayWindow overlay;
  QWidget& window = overlay.TrackingWindow();
  EXPECT_FALSE(window.isVisible());
  const Qt::WindowFlags flags = window.windowFlags();
  for (Qt::WindowType flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                              Qt::WindowDoesNotAcceptFocus, Qt::WindowTransparentForInput})
    EXPECT_TRUE(flags.testFlag(flag)) << flag;
  EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));

  overlay.SetStr("Copy");
  overlay.OrderFront();
  EXPECT_TRUE(window.isVisible());
  EXPECT_NE(QApplication::activeWindow(), &window);
  overlay.SetAlpha(0.4f);
  EXPECT_NEAR(window.windowOpacity(), 0.4, 0.01);
  overlay.Hide();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(QtViewsTest, ResolutionPanelShowsTheNumber) {
  QtResolutionPanel panel;
  EXPECT_FALSE(panel.isVisible());
  EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  panel.Show("1600");
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(panel.Text(), QStringLiteral("1600"));
  EXPECT_NE(QApplication::activeWindow(), &panel);
  panel.Hide();
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(QtViewsTest, SearchPanelOffersTheSevenEnginesAndSearchesWithoutTakingFocus) {
  QtSmartSearchPanel panel;
  int searches = 0;
  panel.SetSearchHandler([&] { ++searches; });
  EXPECT_EQ(panel.RowCount(), 7);
  EXPECT_EQ(panel.SelectedRow(), -1);
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_FALSE(panel.windowFlags().testFlag(Qt::WindowTransparentForInput));

  panel.SelectRow(4);
  EXPECT_EQ(panel.SelectedRow(), 4);
  panel.SelectRow(0);
  EXPECT_EQ(panel.SelectedRow(), 0);
  panel.SelectRow(9);
  EXPECT_EQ(panel.SelectedRow(), -1);

  panel.OrderFrontRegardless();
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_NE(QApplication::activeWindow(), &panel);
  panel.SearchButton().click();
  EXPECT_EQ(searches, 1);
  panel.OrderOut();
  EXPECT_FALSE(panel.IsVisible());
}

}  // namespace
