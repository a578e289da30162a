/*
 * Checks how CMapping turns tablet points into screen points for combinations of display layout,
 * screen area, tablet area, direction and edge strips. A table lists setups that differ from a
 * common default, and one loop builds a new mapper for each, configures it and compares the
 * result, including points that must not map. Separate tests cover the desktop rectangle, layouts
 * without displays, a display change at run time, an empty tablet, absent strings and a mapper
 * that was never configured. The mapper takes in the display layout when it is built, so displays
 * are set first.
 */
#include "CMapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FakeDisplays.h"

namespace {

const std::vector<CGRectF> kOne = {{0, 0, 1280, 1024}};
// The position in the list is the monitor number, so monitor 1 is the second rectangle.
const std::vector<CGRectF> kSideBySide = {{0, 0, 1280, 1024}, {1280, 0, 1024, 768}};
// A display left of the first has negative x, so the desktop runs from -1024 to 1280 and is 2304
// wide. One placed above has negative y in the same way.
const std::vector<CGRectF> kSecondOnLeft = {{0, 0, 1280, 1024}, {-1024, 0, 1024, 768}};
const std::vector<CGRectF> kSecondAbove = {{0, 0, 1280, 1024}, {0, -768, 1024, 768}};

// The defaults describe one display, full areas, no turn and no strips, so a case names only what
// it changes. In the mask, 1 is the left strip, 2 the right, 4 the top and 8 the bottom.
struct MappingSetup {
  std::vector<CGRectF> displays = kOne;
  std::string screenMode = "AreaFull";
  int32_t monitor = 0;
  CGRectF screenRegion{};
  std::string tabletMode = "AreaFull";
  std::string direction = "Direction-0";
  CGRectF tabletRegion{};
  std::string boardType = "BoardNormal";
  int32_t mask = 0;
  CGRectF left{}, right{}, top{}, bottom{};
};

// Configures the mapper in the order the agent uses when a device's settings load.
void Configure(CMapping& mapping, const MappingSetup& s) {
  mapping.SetScreenParam(s.screenMode, s.monitor);
  // The size is the same for every setup, and the expected points in the table depend on it: 4000
  // units across and 3000 down.
  mapping.SetTabletParam(s.tabletMode, s.direction, CGSizeF{4000, 3000});
  mapping.SetScreenRegion(s.screenRegion);
  mapping.SetTabletRegion(s.tabletRegion);
  mapping.SetBoardTypeParam(s.boardType, s.mask, s.left, s.right, s.top, s.bottom);
}

struct Case {
  const char* name;
  MappingSetup setup;
  CGPointF tablet;
  std::optional<CGPointF> screen;  // nullopt: the point does not map
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything; each edits a
// fresh copy of the defaults.
MappingSetup With(void (*edit)(MappingSetup&)) {
  MappingSetup s;
  edit(s);
  return s;
}

// Points scale linearly: 2000 / 4000 * 1280 = 640, and on monitor 1 half of its 1024 added to its
// left edge gives 1280 + 512 = 1792. A part starting before the edge is moved, keeping its size:
// -100 with width 500 ends at 500, not 400. One running past the far edge is cut: 1200 + 500 ends
// at 1280. Tablet parts are given in turned coordinates: at 90 degrees (2000, 1500) becomes (3000
// - 1500, 2000), the far corner of a 1500 x 2000 part.
const Case kCases[] = {
    // Directions on a 4000 x 3000 tablet and a 1280 x 1024 screen.
    {"centre", {}, {2000, 1500}, CGPointF{640, 512}},
    {"far corner, edges included", {}, {4000, 3000}, CGPointF{1280, 1024}},
    {"origin", {}, {0, 0}, CGPointF{0, 0}},
    {"past the right edge", {}, {4001, 0}, std::nullopt},
    {"left of the tablet", {}, {-1, 10}, std::nullopt},
    {"180 origin", With([](MappingSetup& s) { s.direction = "Direction-180"; }), {0, 0}, CGPointF{1280, 1024}},
    {"180 far corner", With([](MappingSetup& s) { s.direction = "Direction-180"; }), {4000, 3000}, CGPointF{0, 0}},
    {"90 origin is top right", With([](MappingSetup& s) { s.direction = "Direction-90"; }), {0, 0}, CGPointF{1280, 0}},
    {"90 far corner", With([](MappingSetup& s) { s.direction = "Direction-90"; }), {4000, 3000}, CGPointF{0, 1024}},
    {"90 past the edge", With([](MappingSetup& s) { s.direction = "Direction-90"; }), {4001, 0}, std::nullopt},
    {"270 origin is bottom left", With([](MappingSetup& s) { s.direction = "Direction-270"; }), {0, 0}, CGPointF{0, 1024}},
    {"270 far corner", With([](MappingSetup& s) { s.direction = "Direction-270"; }), {4000, 3000}, CGPointF{1280, 0}},
    {"unknown direction acts unturned", With([](MappingSetup& s) { s.direction = "Direction-45"; }), {2000, 1500},
     CGPointF{640, 512}},
    {"no direction maps nothing", With([](MappingSetup& s) { s.direction = ""; }), {2000, 1500}, std::nullopt},

    // Screen areas over display layouts.
    {"monitor 1 of two side by side",
     With([](MappingSetup& s) { s.displays = kSideBySide, s.screenMode = "AreaMonitor", s.monitor = 1; }), {2000, 1500},
     CGPointF{1792, 384}},
    {"monitor out of range maps the desktop",
     With([](MappingSetup& s) { s.displays = kSideBySide, s.screenMode = "AreaMonitor", s.monitor = 5; }), {2000, 1500},
     CGPointF{1152, 512}},
    {"negative monitor maps the desktop",
     With([](MappingSetup& s) { s.displays = kSideBySide, s.screenMode = "AreaMonitor", s.monitor = -1; }), {4000, 3000},
     CGPointF{2304, 1024}},
    {"second display on the left: origin", With([](MappingSetup& s) { s.displays = kSecondOnLeft; }), {0, 0},
     CGPointF{-1024, 0}},
    {"second display on the left: centre", With([](MappingSetup& s) { s.displays = kSecondOnLeft; }), {2000, 1500},
     CGPointF{128, 512}},
    {"monitor on the left",
     With([](MappingSetup& s) { s.displays = kSecondOnLeft, s.screenMode = "AreaMonitor", s.monitor = 1; }), {4000, 3000},
     CGPointF{0, 768}},
    {"second display above", With([](MappingSetup& s) { s.displays = kSecondAbove; }), {0, 0}, CGPointF{0, -768}},
    {"screen part cut at the desktop's left",
     With([](MappingSetup& s) { s.screenMode = "AreaPart", s.screenRegion = {-100, 0, 500, 500}; }), {4000, 3000},
     CGPointF{500, 500}},
    {"screen part cut at the desktop's right",
     With([](MappingSetup& s) { s.screenMode = "AreaPart", s.screenRegion = {1200, 0, 500, 500}; }), {4000, 3000},
     CGPointF{1280, 500}},
    {"screen part wholly outside keeps 100",
     With([](MappingSetup& s) { s.screenMode = "AreaPart", s.screenRegion = {1300, 0, 100, 100}; }), {4000, 3000},
     CGPointF{1400, 100}},
    {"screen part inside",
     With([](MappingSetup& s) { s.screenMode = "AreaPart", s.screenRegion = {100, 100, 400, 300}; }), {2000, 1500},
     CGPointF{300, 250}},
    {"unknown screen mode maps the desktop", With([](MappingSetup& s) { s.screenMode = "AreaHalf"; }), {2000, 1500},
     CGPointF{640, 512}},

    // Tablet areas.
    {"tablet part: its corner",
     With([](MappingSetup& s) { s.tabletMode = "AreaPart", s.tabletRegion = {1000, 1000, 2000, 1000}; }), {1000, 1000},
     CGPointF{0, 0}},
    {"tablet part: its far corner",
     With([](MappingSetup& s) { s.tabletMode = "AreaPart", s.tabletRegion = {1000, 1000, 2000, 1000}; }), {3000, 2000},
     CGPointF{1280, 1024}},
    {"tablet part: just outside",
     With([](MappingSetup& s) { s.tabletMode = "AreaPart", s.tabletRegion = {1000, 1000, 2000, 1000}; }), {999, 1500},
     std::nullopt},
    {"tablet part starting left of the tablet",
     With([](MappingSetup& s) { s.tabletMode = "AreaPart", s.tabletRegion = {-500, 0, 2000, 3000}; }), {2000, 1500},
     CGPointF{1280, 512}},
    {"tablet part reaching past the tablet is cut",
     With([](MappingSetup& s) { s.tabletMode = "AreaPart", s.tabletRegion = {3000, 0, 2000, 3000}; }), {3500, 1500},
     CGPointF{640, 512}},
    {"tablet part turned 90",
     With([](MappingSetup& s) { s.direction = "Direction-90", s.tabletMode = "AreaPart", s.tabletRegion = {0, 0, 1500, 2000}; }),
     {2000, 1500}, CGPointF{1280, 1024}},

    // Edge strips of a modulating board.
    {"left strip: point on the strip",
     With([](MappingSetup& s) { s.boardType = "BoardModulate", s.mask = 1, s.left = {0, 0, 500, 3000}; }), {400, 1500},
     std::nullopt},
    {"left strip: inner edge",
     With([](MappingSetup& s) { s.boardType = "BoardModulate", s.mask = 1, s.left = {0, 0, 500, 3000}; }), {500, 0},
     CGPointF{0, 0}},
    {"left strip: far corner",
     With([](MappingSetup& s) { s.boardType = "BoardModulate", s.mask = 1, s.left = {0, 0, 500, 3000}; }), {4000, 3000},
     CGPointF{1280, 1024}},
    {"right and bottom strips: usable corner",
     With([](MappingSetup& s) {
       // The strips leave 3600 x 2700 usable, and that smaller area is stretched over the whole
       // screen, so its corner reaches the screen's corner.
       s.boardType = "BoardModulate", s.mask = 2 | 8, s.right = {3600, 0, 400, 3000}, s.bottom = {0, 2700, 4000, 300};
     }),
     {3600, 2700}, CGPointF{1280, 1024}},
    {"right strip point",
     With([](MappingSetup& s) {
       // x = 3700 lies past the inner edge at 3600, so it belongs to the strip and does not map.
       s.boardType = "BoardModulate", s.mask = 2 | 8, s.right = {3600, 0, 400, 3000}, s.bottom = {0, 2700, 4000, 300};
     }),
     {3700, 100}, std::nullopt},
    {"top strip turned 180 lies at the bottom",
     With([](MappingSetup& s) {
       // Turned by 180, the point (0, 0) becomes (4000, 3000), while the strip covers y from 2700
       // to 3000.
       s.direction = "Direction-180", s.boardType = "BoardModulate", s.mask = 4, s.top = {0, 0, 4000, 300};
     }),
     {0, 0}, std::nullopt},
    {"top strip turned 180: inner edge",
     With([](MappingSetup& s) {
       // The point becomes (4000, 2700), the last usable row, since the inner edge still belongs
       // to the mapped area.
       s.direction = "Direction-180", s.boardType = "BoardModulate", s.mask = 4, s.top = {0, 0, 4000, 300};
     }),
     {0, 300}, CGPointF{1280, 1024}},
    {"left strip turned 90",
     With([](MappingSetup& s) {
       // At 90 degrees the left strip becomes the top 500 units. The point turns into (3000 -
       // 3000, 500) = (0, 500), the first usable corner.
       s.direction = "Direction-90", s.boardType = "BoardModulate", s.mask = 1, s.left = {0, 0, 500, 3000};
     }),
     {500, 3000}, CGPointF{0, 0}},
    {"left strip turned 90: on the strip",
     With([](MappingSetup& s) {
       // Turned, the point has y = 400 and so falls within those top 500 units.
       s.direction = "Direction-90", s.boardType = "BoardModulate", s.mask = 1, s.left = {0, 0, 500, 3000};
     }),
     {400, 1500}, std::nullopt},
    {"tablet part relative to the usable area",
     With([](MappingSetup& s) {
       // The part is counted from the inner edge of the strip, so it spans x from 500 to 1500 and
       // its far corner is (1500, 1000).
       s.tabletMode = "AreaPart", s.tabletRegion = {0, 0, 1000, 1000}, s.boardType = "BoardModulate", s.mask = 1,
       s.left = {0, 0, 500, 3000};
     }),
     {1500, 1000}, CGPointF{1280, 1024}},
    {"modulating board with no strip on",
     With([](MappingSetup& s) { s.boardType = "BoardModulate", s.mask = 0, s.left = {0, 0, 500, 3000}; }), {0, 0},
     CGPointF{0, 0}},
    {"strips of a normal board do not count",
     With([](MappingSetup& s) { s.boardType = "BoardNormal", s.mask = 1, s.left = {0, 0, 500, 3000}; }), {400, 1500},
     CGPointF{128, 512}},
};

}  // namespace

TEST(CMapping, MapsTabletPointsOntoTheScreen) {
  for (const Case& c : kCases) {
    // Displays and mapper are new for every case, so no setting of an earlier setup can leak into
    // the next.
    FakeDisplays displays;
    displays.SetDisplays(c.setup.displays);
    CMapping mapping(displays);
    Configure(mapping, c.setup);
    // A value no case expects: a point that does not map must leave the output exactly as the
    // caller passed it.
    CGPointF screen{-9999, -9999};
    bool mapped = mapping.GetScreenMappingPoint(c.tablet, screen);
    EXPECT_EQ(mapped, c.screen.has_value()) << c.name;
    // Once the mapped flag is wrong, comparing coordinates would only add a second failure for the
    // same cause.
    if (mapped != c.screen.has_value()) continue;
    if (c.screen) {
      EXPECT_NEAR(screen.x, c.screen->x, 0.01) << c.name;
      EXPECT_NEAR(screen.y, c.screen->y, 0.01) << c.name;
    } else {
      EXPECT_EQ(screen, (CGPointF{-9999, -9999})) << c.name;
    }
  }
}

TEST(CMapping, DesktopIsTheUnionOfTheDisplaysAndTheOrigin) {
  struct LayoutCase {
    std::vector<CGRectF> displays;
    // The origin always counts as a corner: a single display at (100, 50) sized 800 x 600 gives a
    // desktop from (0, 0) to (900, 650). With a display above, the height is 768 + 1024 = 1792.
    CGRectF total;
  } cases[] = {
      {kSideBySide, {0, 0, 2304, 1024}},
      {kSecondOnLeft, {-1024, 0, 2304, 1024}},
      {kSecondAbove, {0, -768, 1280, 1792}},
      {{{100, 50, 800, 600}}, {0, 0, 900, 650}},
      {{}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    FakeDisplays displays;
    displays.SetDisplays(c.displays);
    CMapping mapping(displays);
    EXPECT_EQ(mapping.GetTotalScreen(), c.total);
    // Fatal on purpose, since the loop below indexes the mapper's array by the expected count.
    ASSERT_EQ(mapping.GetScreenRectArray().size(), c.displays.size());
    for (size_t i = 0; i < c.displays.size(); ++i) EXPECT_EQ(mapping.GetScreenRectArray()[i].GetRect(), c.displays[i]);
  }
}

TEST(CMapping, WithoutDisplaysEveryPointMapsToTheOrigin) {
  FakeDisplays displays;
  displays.SetDisplays({});
  CMapping mapping(displays);
  // Configure does not read the displays field; the empty layout comes from the fake set above.
  Configure(mapping, MappingSetup{.displays = {}});
  CGPointF screen;
  // The desktop is 0 x 0, so every tablet point shrinks to the origin, yet the call still reports
  // success because the point lies on the tablet.
  ASSERT_TRUE(mapping.GetScreenMappingPoint({3000, 2000}, screen));
  EXPECT_EQ(screen, (CGPointF{0, 0}));
}

TEST(CMapping, DisplayChangeRemapsTheScreenSide) {
  FakeDisplays displays;
  displays.SetDisplays(kOne);
  CMapping mapping(displays);
  // The index 1 is stored although only one display exists, which is what lets it take effect
  // later.
  Configure(mapping, MappingSetup{.screenMode = "AreaMonitor", .monitor = 1});
  CGPointF screen;
  ASSERT_TRUE(mapping.GetScreenMappingPoint({4000, 3000}, screen));
  EXPECT_EQ(screen, (CGPointF{1280, 1024}));  // no monitor 1 yet: the desktop

  displays.ChangeDisplays(kSecondOnLeft);
  // These calls refresh the mapper in order: layout, screen region, then scale. SetScreenParam is
  // not repeated, because the stored mode and index now find a second display.
  mapping.ComputeScreenParameter();
  mapping.CheckScreenRegion();
  mapping.ComputeParameter();
  ASSERT_TRUE(mapping.GetScreenMappingPoint({0, 0}, screen));
  EXPECT_EQ(screen, (CGPointF{-1024, 0}));
  // The region is the left display alone, not the enlarged desktop, so the stored index is in use
  // again.
  EXPECT_EQ(mapping.GetReallyScreenRegion(), (CGRectF{-1024, 0, 1024, 768}));
}

TEST(CMapping, EmptyTabletAreaNeverDividesByZero) {
  FakeDisplays displays;
  displays.SetDisplays(kOne);
  CMapping mapping(displays);
  mapping.SetScreenParam("AreaFull", 0);
  mapping.SetTabletParam("AreaFull", "Direction-0", CGSizeF{0, 0});
  // With a tablet width of 0 the divisor becomes 1, so the scale equals the screen size: 1280 / 1.
  EXPECT_EQ(mapping.GetScaleX(), 1280);
  EXPECT_EQ(mapping.GetScaleY(), 1024);
  CGPointF screen;
  ASSERT_TRUE(mapping.GetScreenMappingPoint({0, 0}, screen));
  EXPECT_EQ(screen, (CGPointF{0, 0}));
  // Edges are included, so (0, 0) is on the empty area while (1, 0) is already outside.
  EXPECT_FALSE(mapping.GetScreenMappingPoint({1, 0}, screen));
}

TEST(CMapping, MissingStringsStoreOnlyTheNumbers) {
  FakeDisplays displays;
  displays.SetDisplays(kSideBySide);
  CMapping mapping(displays);
  Configure(mapping, MappingSetup{.displays = kSideBySide});
  // Kept to show below that a call without a direction leaves the computed region at its old size.
  const CGRectF tablet = mapping.GetReallyTabletRegion();

  mapping.SetScreenParam(std::nullopt, 1);  // index kept, mode and mapping unchanged
  EXPECT_EQ(mapping.GetReallyScreenRegion(), (CGRectF{0, 0, 2304, 1024}));
  mapping.SetScreenParam("AreaMonitor", 1);
  EXPECT_EQ(mapping.GetReallyScreenRegion(), (CGRectF{1280, 0, 1024, 768}));

  // The new size is stored but the active region is not recomputed from it.
  mapping.SetTabletParam("AreaFull", std::nullopt, CGSizeF{8000, 6000});
  EXPECT_EQ(mapping.GetReallyTabletRegion(), tablet);
  mapping.SetBoardTypeParam(std::nullopt, 1, CGRectF{0, 0, 500, 3000}, {}, {}, {});
  // This is worked out afresh from the stored size, hence 8000 x 6000. The board type is still the
  // normal one, so the left strip is not subtracted; otherwise the area would begin at x = 500.
  EXPECT_EQ(mapping.ComputeCanUseRegion(), (CGRectF{0, 0, 8000, 6000}));
}

TEST(CMapping, FreshMapperMapsNothing) {
  FakeDisplays displays;
  CMapping mapping(displays);
  CGPointF screen;
  // No direction has been set, so even the origin fails, although it maps on a configured tablet
  // of size 0.
  EXPECT_FALSE(mapping.GetScreenMappingPoint({0, 0}, screen));
  // The desktop is known without any configuration, here from the display the fake offers by
  // default, while the scale stays at its starting value of 1.
  EXPECT_EQ(mapping.GetTotalScreen(), (CGRectF{0, 0, 1920, 1080}));
  EXPECT_EQ(mapping.GetScaleX(), 1.0f);
}
