#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TabletMappingArea.h"

namespace {

TabletMappingArea Fitted(CGRectF view = CGRectF{0, 0, 200, 150}) {
  TabletMappingArea area;
  area.SetBoundRect(view);
  area.ComputeParamter();
  return area;
}

struct TurnCase {
  const char* direction;
  CGRectF turned;
  CGRectF useRegion;
};

TEST(TabletMappingArea, FourDirectionsTurnRectangles) {
  // 10000 x 6250, rectangle (1000, 500, 2000, 1000).
  const TurnCase cases[] = {
      {"Direction-0", {1000, 500, 2000, 1000}, {0, 0, 10000, 6250}},
      {"Direction-90", {4750, 1000, 1000, 2000}, {0, 0, 6250, 10000}},
      {"Direction-180", {7000, 4750, 2000, 1000}, {0, 0, 10000, 6250}},
      {"Direction-270", {500, 7000, 1000, 2000}, {0, 0, 6250, 10000}},
      {"Direction-45", {1000, 500, 2000, 1000}, {0, 0, 10000, 6250}},
  };
  for (const TurnCase& c : cases) {
    TabletMappingArea area = Fitted();
    area.SetTabletDirection(c.direction);
    EXPECT_EQ(area.UIToDirectionCoordinate(CGRectF{1000, 500, 2000, 1000}), c.turned) << c.direction;
    EXPECT_EQ(area.GetDirectionUseRegion(), c.useRegion) << c.direction;
  }
}

TEST(TabletMappingArea, QuarterTurnFitsTheTallSurface) {
  TabletMappingArea area = Fitted();
  area.SetTabletDirection("Direction-90");
  EXPECT_FLOAT_EQ(area.GetScale(), 0.015f);
  EXPECT_EQ(area.GetDeltaX(), -53);  // integer part of -(200 - 93.75) / 2
  EXPECT_EQ(area.GetDeltaY(), 0);
  EXPECT_FLOAT_EQ(area.GetDrawRect().x, 53);
  EXPECT_FLOAT_EQ(area.GetDrawRect().width, 93.75f);
  EXPECT_FLOAT_EQ(area.GetDrawRect().height, 150);
}

TEST(TabletMappingArea, TurningKeepsTheRectangleOnTheTurnedSurface) {
  TabletMappingArea area = Fitted();
  area.SetRegion(CGRectF{0, 0, 10000, 6250});
  area.SetTabletDirection("Direction-90");
  EXPECT_EQ(area.GetRegion(), (CGRectF{0, 0, 6250, 6250}));
}

TEST(TabletMappingArea, LeftStripMovesTheUsableSurface) {
  TabletMappingArea area = Fitted();
  area.SetModulate("BoardModulate", 1, CGRectF{0, 0, 500, 6250}, {}, {}, {});
  EXPECT_EQ(area.GetUseRegion(), (CGRectF{500, 0, 9500, 6250}));
  area.SetRegion(CGRectF{0, 0, 1000, 1000});
  EXPECT_EQ(area.GetRegion(), (CGRectF{0, 0, 1000, 1000}));
  EXPECT_EQ(area.GetModulateRegion(), (CGRectF{500, 0, 1000, 1000}));
  area.SetTabletDirection("Direction-90");
  EXPECT_EQ(area.GetDirectionUseRegion(), (CGRectF{0, 500, 6250, 9500}));
  EXPECT_EQ(area.GetModulateRegion(), (CGRectF{0, 500, 1000, 1000}));
}

TEST(TabletMappingArea, StripsCountOnlyOnAModulatingBoardAndNoBoardTypeChangesNothing) {
  TabletMappingArea area = Fitted();
  const CGRectF top{0, 0, 10000, 400}, bottom{0, 5850, 10000, 400};
  area.SetModulate("BoardNormal", 4 | 8, {}, {}, top, bottom);
  EXPECT_EQ(area.GetUseRegion(), (CGRectF{0, 0, 10000, 6250}));
  EXPECT_TRUE(area.GetDrawModulateRects().empty());
  area.SetModulate("BoardModulate", 4 | 8, {}, {}, top, bottom);
  EXPECT_EQ(area.GetUseRegion(), (CGRectF{0, 400, 10000, 5450}));
  ASSERT_EQ(area.GetDrawModulateRects().size(), 2u);
  EXPECT_EQ(area.GetDrawModulateRects()[0], area.UIToPaintCoordinate(top));
  area.SetModulate(std::nullopt, 0, {}, {}, {}, {});
  EXPECT_EQ(area.GetBoardType(), "BoardModulate");
  EXPECT_EQ(area.GetModulateSideMask(), 4 | 8);
}

TEST(TabletMappingArea, StripsOverlappingLeaveAnEmptySurfaceNotANegativeOne) {
  TabletMappingArea area = Fitted();
  area.SetModulate("BoardModulate", 1 | 2, CGRectF{0, 0, 6000, 6250}, CGRectF{4000, 0, 6000, 6250}, {}, {});
  EXPECT_EQ(area.GetUseRegion(), (CGRectF{6000, 0, 0, 6250}));
}

TEST(TabletMappingArea, StripSquaresFillTheStripsLength) {
  EXPECT_EQ(TabletMappingArea::StripSquares(CGRectF{0, 0, 10, 100}).size(), 6u);   // 100 = 6 x 15 + 10
  EXPECT_EQ(TabletMappingArea::StripSquares(CGRectF{0, 0, 10, 103}).size(), 7u);   // remainder 13 > 10
  EXPECT_EQ(TabletMappingArea::StripSquares(CGRectF{5, 7, 60, 8.9f})[1], (CGRectF{17, 7, 8, 8}));
  EXPECT_TRUE(TabletMappingArea::StripSquares(CGRectF{0, 0, 0.5f, 100}).empty());
}

// Mends: a hand-edited size or strip and a view without area leave the last good fit.
TEST(TabletMappingArea, ASizeWithoutAreaIsIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const CGSizeF size : {CGSizeF{0, 6250}, CGSizeF{10000, -1}, CGSizeF{nan, 100},
                             CGSizeF{std::numeric_limits<float>::infinity(), 100}}) {
    TabletMappingArea area = Fitted();
    area.SetRegion(CGRectF{100, 100, 1000, 1000});
    area.SetTabletSize(size);
    EXPECT_EQ(area.GetTabletSize(), (CGSizeF{10000, 6250}));
    EXPECT_FLOAT_EQ(area.GetScale(), 0.02f);
    EXPECT_EQ(area.GetRegion(), (CGRectF{100, 100, 1000, 1000}));
  }
}

TEST(TabletMappingArea, AViewWithoutAreaKeepsTheLastBounds) {
  TabletMappingArea area = Fitted();
  area.SetBoundRect(CGRectF{0, 0, 0, 0});
  area.SetTabletDirection("Direction-90");
  EXPECT_FLOAT_EQ(area.GetScale(), 0.015f);
  EXPECT_TRUE(std::isfinite(area.MinimumSize()));
}

TEST(TabletMappingArea, StripsThatAreNotNumbersAreNoStrips) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TabletMappingArea area = Fitted();
  area.SetModulate("BoardModulate", 1, CGRectF{0, 0, nan, 6250}, {}, {}, {});
  EXPECT_EQ(area.GetUseRegion(), (CGRectF{0, 0, 10000, 6250}));
  for (const CGRectF& strip : area.GetDrawModulateRects()) EXPECT_TRUE(std::isfinite(strip.width));
}

TEST(TabletMappingArea, TheMinimumStaysInsideTheUsableSurface) {
  TabletMappingArea area = Fitted();  // one point is 50 units: the minimum is 500
  area.SetModulate("BoardModulate", 2, {}, CGRectF{9500, 0, 500, 6250}, {}, {});
  area.SetRegion(CGRectF{9400, 6200, 50, 50});
  EXPECT_EQ(area.GetModulateRegion(), (CGRectF{9000, 5750, 500, 500}));
}

}  // namespace
