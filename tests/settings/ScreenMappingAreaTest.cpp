#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ScreenMappingArea.h"

namespace {

const CGRectF kView{0, 0, 200, 150};
const std::vector<CGRectF> kOne = {{0, 0, 1280, 800}};
const std::vector<CGRectF> kSecondOnLeft = {{0, 0, 1280, 1024}, {-1024, 0, 1024, 768}};

ScreenMappingArea Fitted(const std::vector<CGRectF>& displays, CGRectF view = kView) {
  ScreenMappingArea area;
  area.ComputeParamter(view, displays);
  return area;
}

bool Finite(CGRectF r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

TEST(ScreenMappingArea, OneDisplayFitsItsWidthAndCentresItsHeight) {
  const ScreenMappingArea area = Fitted(kOne);
  EXPECT_FLOAT_EQ(area.GetScale(), 0.15625f);
  EXPECT_EQ(area.GetDeltaX(), 0);
  EXPECT_EQ(area.GetDeltaY(), -12);
  EXPECT_EQ(area.GetDrawRect(), (CGRectF{0, 12, 200, 125}));
  ASSERT_EQ(area.GetDrawScreenRectArray().size(), 1u);
  EXPECT_EQ(area.GetDrawScreenRectArray()[0].GetRect(), (CGRectF{0, 12, 200, 125}));
}

TEST(ScreenMappingArea, BoundsAwayFromTheOriginShiftThePicture) {
  const ScreenMappingArea area = Fitted(kOne, CGRectF{6, 6, 200, 150});
  EXPECT_FLOAT_EQ(area.GetScale(), 0.15625f);
  EXPECT_EQ(area.GetDeltaX(), -6);
  EXPECT_EQ(area.GetDeltaY(), -18);
  EXPECT_EQ(area.GetDrawRect(), (CGRectF{6, 18, 200, 125}));
  EXPECT_EQ(area.GetDrawScreenRectArray()[0].GetRect(), (CGRectF{6, 18, 200, 125}));
}

TEST(ScreenMappingArea, WideDesktopFitsItsHeightAndStartsAtItsLeftmostDisplay) {
  const ScreenMappingArea area = Fitted(kSecondOnLeft, CGRectF{0, 0, 200, 200});
  EXPECT_EQ(area.GetTotalFlippedRect(), (CGRectF{-1024, 0, 2304, 1024}));
  // 200 / 2304 is below 200 / 1024: the width decides.
  EXPECT_FLOAT_EQ(area.GetScale(), 200.0f / 2304);
  EXPECT_EQ(area.GetDeltaY(), static_cast<int>(-(200 - 1024 * (200.0f / 2304)) / 2));
  EXPECT_EQ(area.GetNumberMonitor(), 2u);
  EXPECT_EQ(area.GetMonitorFlippedRect(1), (CGRectF{-1024, 0, 1024, 768}));
  const CGRectF left = area.GetDrawScreenRectArray()[1].GetRect();
  EXPECT_FLOAT_EQ(left.x, 0);
  const CGRectF main = area.GetDrawScreenRectArray()[0].GetRect();
  EXPECT_FLOAT_EQ(main.x, 1024 * (200.0f / 2304));
}

TEST(ScreenMappingArea, TallDesktopCentresItsWidth) {
  const ScreenMappingArea area = Fitted({{0, 0, 800, 1280}}, CGRectF{0, 0, 200, 150});
  EXPECT_FLOAT_EQ(area.GetScale(), 150.0f / 1280);
  EXPECT_EQ(area.GetDeltaX(), static_cast<int>(-(200 - 800 * (150.0f / 1280)) / 2));
  EXPECT_EQ(area.GetDeltaY(), 0);
  EXPECT_FLOAT_EQ(area.GetDrawRect().x, static_cast<float>(-area.GetDeltaX()));
}

TEST(ScreenMappingArea, ConversionsGoBothWays) {
  const ScreenMappingArea area = Fitted(kSecondOnLeft);
  const CGRectF desktop{-500, 100, 900, 300};
  const CGRectF view = area.UIToPaintCoordinate(desktop);
  const CGRectF back = area.PaintToUICoordinate(view);
  EXPECT_NEAR(back.x, desktop.x, 1e-3);
  EXPECT_NEAR(back.y, desktop.y, 1e-3);
  EXPECT_NEAR(back.width, desktop.width, 1e-3);
  EXPECT_NEAR(back.height, desktop.height, 1e-3);
  const CGPointF corner = area.PaintToUICoordinatePoint(CGPointF{view.x, view.y});
  EXPECT_NEAR(corner.x, desktop.x, 1e-3);
  EXPECT_NEAR(corner.y, desktop.y, 1e-3);
}

TEST(ScreenMappingArea, AMonitorThatDoesNotExistIsASmallSquare) {
  const ScreenMappingArea area = Fitted(kOne);
  EXPECT_EQ(area.GetMonitorFlippedRect(1), (CGRectF{0, 0, 10, 10}));
  EXPECT_EQ(ScreenMappingArea().GetNumberMonitor(), 0u);
}

struct ClampCase {
  const char* name;
  CGRectF wanted;
  CGRectF kept;
  bool inside;
};

TEST(ScreenMappingArea, ClampKeepsTheRectangleOnTheDesktopAndAtLeastTenPoints) {
  // 1280 x 800 in 200 x 150: 10 view points are 64 desktop units.
  const ClampCase cases[] = {
      {"inside", {100, 100, 400, 300}, {100, 100, 400, 300}, true},
      {"left of the desktop", {-50, 100, 400, 300}, {0, 100, 400, 300}, false},
      {"past the right edge", {1000, 100, 400, 300}, {1000, 100, 280, 300}, false},
      {"above and past the bottom", {10, -20, 100, 900}, {10, 0, 100, 800}, false},
      {"too small", {100, 100, 5, 5}, {100, 100, 64, 64}, true},
      // Raising a sliver at the far edge to the minimum moves it back onto the desktop.
      {"sliver at the right edge", {1270, 790, 400, 400}, {1216, 736, 64, 64}, false},
      {"wholly past the desktop", {2000, 900, 100, 100}, {1216, 736, 64, 64}, false},
  };
  for (const ClampCase& c : cases) {
    ScreenMappingArea area = Fitted(kOne);
    area.SetFlippedRegion(c.wanted);
    EXPECT_EQ(area.CheckFlippedRegion(), c.inside) << c.name;
    EXPECT_EQ(area.GetRegion(), c.kept) << c.name;
  }
}

TEST(ScreenMappingArea, SetRegionClamps) {
  ScreenMappingArea area = Fitted(kOne);
  area.SetRegionByUICoordinate(CGRectF{-100, -100, 5000, 5000});
  EXPECT_EQ(area.GetRegion(), (CGRectF{0, 0, 1280, 800}));
}

// Mends: nothing here may divide by zero or keep a value that is not a number.
TEST(ScreenMappingArea, NoDisplaysKeepTheLastDesktop) {
  ScreenMappingArea area = Fitted(kOne);
  area.SetRegion(CGRectF{100, 100, 400, 300});
  area.ComputeParamter(kView, {});
  EXPECT_EQ(area.GetTotalFlippedRect(), (CGRectF{0, 0, 1280, 800}));
  EXPECT_FLOAT_EQ(area.GetScale(), 0.15625f);
  EXPECT_EQ(area.GetNumberMonitor(), 1u);
  EXPECT_EQ(area.GetRegion(), (CGRectF{100, 100, 400, 300}));
}

TEST(ScreenMappingArea, AViewWithoutAreaKeepsTheLastFit) {
  ScreenMappingArea area = Fitted(kOne);
  for (const CGRectF view : {CGRectF{0, 0, 0, 0}, CGRectF{0, 0, 200, 0}, CGRectF{0, 0, -5, 100}}) {
    area.ComputeParamter(view, kSecondOnLeft);
    EXPECT_FLOAT_EQ(area.GetScale(), 0.15625f);
    EXPECT_EQ(area.GetDrawRect(), (CGRectF{0, 12, 200, 125}));
    // The displays themselves are taken.
    EXPECT_EQ(area.GetNumberMonitor(), 2u);
    for (const MyRect& drawn : area.GetDrawScreenRectArray()) EXPECT_TRUE(Finite(drawn.GetRect()));
  }
}

TEST(ScreenMappingArea, DisplaysWithoutAreaOrNumbersAreNoDesktop) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ScreenMappingArea area = Fitted(kOne);
  area.ComputeParamter(kView, {{0, 0, 0, 0}});
  EXPECT_EQ(area.GetTotalFlippedRect(), (CGRectF{0, 0, 1280, 800}));
  area.ComputeParamter(kView, {{nan, 0, 100, 100}});
  EXPECT_EQ(area.GetTotalFlippedRect(), (CGRectF{0, 0, 1280, 800}));
  area.SetRegion(CGRectF{nan, 0, 100, nan});
  EXPECT_TRUE(Finite(area.GetRegion()));
  EXPECT_EQ(area.GetRegion(), (CGRectF{0, 0, 1280, 800}));
}

TEST(ScreenMappingArea, FreshAreaBeforeAnyFitStaysFinite) {
  ScreenMappingArea area;
  area.SetRegion(CGRectF{10, 10, 100, 100});
  EXPECT_TRUE(Finite(area.GetRegion()));
  EXPECT_TRUE(Finite(area.UIToPaintCoordinate(area.GetRegion())));
}

TEST(ScreenMappingArea, EdgesAreTruncated) {
  EXPECT_EQ(MappingArea::EdgesOf(CGRectF{833.33f, 0, 8333.33f, 6250}), (RegionEdges{833, 9166, 0, 6250}));
  EXPECT_EQ(MappingArea::EdgesOf(CGRectF{-10.7f, -0.5f, 5, 5}), (RegionEdges{-10, -5, 0, 4}));
  EXPECT_EQ(MappingArea::EdgesOf(CGRectF{std::numeric_limits<float>::infinity(), 0, 1, 1}), (RegionEdges{0, 0, 0, 1}));
}

}  // namespace
