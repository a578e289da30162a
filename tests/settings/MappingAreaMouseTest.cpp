#include <gtest/gtest.h>

#include "ScreenMappingArea.h"
#include "TabletMappingArea.h"

namespace {

// A 2000 x 1500 desktop in a 200 x 150 view: one view point is 10 desktop units, so the
// 10-point minimum is 100 units.
ScreenMappingArea Desktop(CGRectF region = CGRectF{500, 500, 1000, 500}) {
  ScreenMappingArea area;
  area.ComputeParamter(CGRectF{0, 0, 200, 150}, {{0, 0, 2000, 1500}});
  area.SetRegion(region);
  return area;
}

struct HitCase {
  CGPointF point;
  int part;
};

TEST(MappingAreaHit, CornersAndBody) {
  const ScreenMappingArea area = Desktop();  // (50, 50, 100, 50) in the view
  const HitCase cases[] = {
      {{50, 50}, 2},  {{54, 46}, 2},   {{45, 55}, 2},  {{50, 100}, 4}, {{150, 50}, 3}, {{150, 100}, 5},
      {{100, 75}, 1}, {{150, 75}, 1},  {{56, 50}, 1},  {{10, 10}, 0},  {{156, 75}, 0}, {{100, 106}, 0},
  };
  for (const HitCase& c : cases) EXPECT_EQ(area.HitRegion(c.point), c.part) << c.point.x << "," << c.point.y;
}

TEST(MappingAreaHit, OverlappingCornersAreTestedTopLeftBottomLeftTopRightBottomRight) {
  // One view point per desktop unit, so that the corners' tolerances overlap.
  ScreenMappingArea tiny;
  tiny.ComputeParamter(CGRectF{0, 0, 2000, 1500}, {{0, 0, 2000, 1500}});
  tiny.SetRegion(CGRectF{50, 50, 5, 5});
  ASSERT_EQ(tiny.GetRegion(), (CGRectF{50, 50, 10, 10}));  // the minimum is 10 units here
  const HitCase cases[] = {
      {{55, 55}, 2},  // near all four
      {{55, 61}, 4},  // too low for the top-left, near both bottom ones
      {{61, 55}, 3},  // too far right for the left ones, near both right ones
      {{61, 61}, 5},
  };
  for (const HitCase& c : cases) EXPECT_EQ(tiny.HitRegion(c.point), c.part) << c.point.x << "," << c.point.y;
}

struct DragCase {
  const char* name;
  CGPointF press;
  CGPointF to;
  CGRectF result;
};

TEST(MappingAreaDrag, EachPartFollowsTheDragTable) {
  // Rectangle (500, 500, 1000, 500): view (50, 50) to (150, 100).
  const DragCase cases[] = {
      {"top-left past the far corner stops 10 points short", {50, 50}, {190, 140}, {1400, 900, 100, 100}},
      {"top-left past the desktop stops at its edge", {50, 50}, {-20, -20}, {0, 0, 1500, 1000}},
      {"top-right past the far corner", {150, 50}, {0, 140}, {500, 900, 100, 100}},
      {"top-right past the desktop", {150, 50}, {250, -10}, {500, 0, 1500, 1000}},
      {"bottom-left past the far corner", {50, 100}, {190, 0}, {1400, 500, 100, 100}},
      {"bottom-left past the desktop", {50, 100}, {-5, 160}, {0, 500, 1500, 1000}},
      {"bottom-right past the far corner", {150, 100}, {0, 0}, {500, 500, 100, 100}},
      {"bottom-right past the desktop", {150, 100}, {300, 300}, {500, 500, 1500, 1000}},
      {"move", {100, 75}, {110, 80}, {600, 550, 1000, 500}},
      {"move against the right edge keeps the size", {100, 75}, {300, 75}, {1000, 500, 1000, 500}},
      {"move against the top-left keeps the size", {100, 75}, {0, 0}, {0, 0, 1000, 500}},
  };
  for (const DragCase& c : cases) {
    ScreenMappingArea area = Desktop();
    EXPECT_TRUE(area.MouseDown(c.press)) << c.name;
    EXPECT_TRUE(area.MouseDragged(c.to)) << c.name;
    EXPECT_EQ(area.GetRegion(), c.result) << c.name;
    EXPECT_TRUE(area.MouseUp());
    EXPECT_EQ(area.GetRegionActive(), 0);
  }
}

TEST(MappingAreaDrag, AMoveFollowsTheMouseFromItsLastPosition) {
  ScreenMappingArea area = Desktop();
  area.MouseDown(CGPointF{100, 75});
  area.MouseDragged(CGPointF{300, 75});  // stopped at the right edge
  area.MouseDragged(CGPointF{290, 75});  // 10 points back from where the mouse is
  EXPECT_EQ(area.GetRegion(), (CGRectF{900, 500, 1000, 500}));
}

TEST(MappingAreaDrag, NothingHeldNothingMoves) {
  ScreenMappingArea area = Desktop();
  EXPECT_FALSE(area.MouseDown(CGPointF{10, 10}));
  EXPECT_FALSE(area.MouseDragged(CGPointF{100, 75}));
  EXPECT_EQ(area.GetRegion(), (CGRectF{500, 500, 1000, 500}));
}

TEST(MappingAreaDrag, ADisabledEditorIgnoresTheMouseAndDisablingEndsADrag) {
  ScreenMappingArea area = Desktop();
  area.MouseDown(CGPointF{100, 75});
  area.SetEnable(false);
  EXPECT_EQ(area.GetRegionActive(), 0);
  EXPECT_FALSE(area.MouseDown(CGPointF{100, 75}));
  EXPECT_FALSE(area.MouseDragged(CGPointF{110, 80}));
  EXPECT_FALSE(area.MouseUp());
  EXPECT_EQ(area.GetRegion(), (CGRectF{500, 500, 1000, 500}));
}

TEST(MappingAreaDrag, TheTabletRectangleStaysInTheUsableSurface) {
  TabletMappingArea area;
  area.SetBoundRect(CGRectF{0, 0, 200, 125});  // 10000 x 6250 at 0.02: one point is 50 units
  area.ComputeParamter();
  area.SetModulate("BoardModulate", 1, CGRectF{0, 0, 500, 6250}, {}, {}, {});
  area.SetRegion(CGRectF{1000, 1000, 4000, 2000});
  EXPECT_EQ(area.GetModulateRegion(), (CGRectF{1500, 1000, 4000, 2000}));
  const CGRectF view = area.UIToPaintCoordinate(area.GetModulateRegion());
  ASSERT_TRUE(area.MouseDown(CGPointF{view.x, view.y}));
  area.MouseDragged(CGPointF{0, 0});
  EXPECT_EQ(area.GetModulateRegion(), (CGRectF{500, 0, 5000, 3000}));
  EXPECT_EQ(area.GetRegion(), (CGRectF{0, 0, 5000, 3000}));
  area.MouseDragged(CGPointF{200, 125});  // past the far corner: 10 points (500 units) short
  EXPECT_EQ(area.GetModulateRegion(), (CGRectF{5000, 2500, 500, 500}));
}

}  // namespace
