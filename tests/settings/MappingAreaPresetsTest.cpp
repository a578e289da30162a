#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MappingArea.h"
#include "MappingAreaPresets.h"

namespace {

struct PresetCase {
  const char* name;
  CGRectF rect;
  RegionEdges edges;
};

TEST(MappingAreaPresets, ProportionsInTheUsableSurface) {
  const CGSizeF wide{10000, 6250}, tall{6250, 10000};
  const PresetCase cases[] = {
      {"4:3 on 10000 x 6250", Tablet4r3Region(wide), {833, 9166, 0, 6250}},
      {"16:9 on 10000 x 6250", Tablet16r9Region(wide), {0, 10000, 312, 5937}},
      {"4:3 turned", Tablet4r3Region(tall), {0, 6250, 2656, 7343}},
      {"auto for a 16:9 desktop", TabletAutoRegion(wide, CGSizeF{1920, 1080}), {0, 10000, 312, 5937}},
      {"auto for a 5:4 desktop", TabletAutoRegion(wide, CGSizeF{1280, 1024}), {1093, 8906, 0, 6250}},
      {"auto without a desktop", TabletAutoRegion(wide, CGSizeF{0, 0}), {0, 10000, 0, 6250}},
      {"4:3 on no surface", Tablet4r3Region(CGSizeF{0, 6250}), {0, 0, 0, 6250}},
  };
  for (const PresetCase& c : cases) EXPECT_EQ(MappingArea::EdgesOf(c.rect), c.edges) << c.name;
  const CGRectF r = Tablet4r3Region(wide);
  EXPECT_NEAR(r.x, 833.33, 0.01);
  EXPECT_NEAR(r.width, 8333.33, 0.01);
}

struct IndexCase {
  std::optional<std::string> mode;
  int index;
  std::optional<size_t> monitors;
  int item;
};

TEST(MappingAreaPresets, ScreenAreaIndex) {
  const IndexCase cases[] = {
      {std::nullopt, 0, 2, -1},     {"AreaFull", 3, 2, 0},     {"AreaPart", 3, 2, 1},
      {"AreaOther", 0, 2, -1},      {"AreaMonitor", 1, 2, 3},  {"AreaMonitor", 5, 2, 2},
      {"AreaMonitor", 1, 1, 0},     {"AreaMonitor", 0, 0, 0},  {"AreaMonitor", 4, std::nullopt, 6},
      // A negative index names no monitor; it reads as the first one, never as "Part".
      {"AreaMonitor", -1, 2, 2},    {"AreaMonitor", -1, std::nullopt, 2},
  };
  for (const IndexCase& c : cases) {
    EXPECT_EQ(GetScreenAreaIndex(c.mode, c.index, c.monitors), c.item) << c.mode.value_or("nil") << " " << c.index;
  }
}

}  // namespace

namespace {

TEST(MappingAreaPresets, PartStartsFromTheStoredRectangleOnlyWhenItHasAnArea) {
  const CGRectF whole{0, 0, 1920, 1080};
  const struct {
    const char* what;
    CGRectF stored;
    CGRectF start;
  } cases[] = {
      {"stored", {100, 50, 800, 550}, {100, 50, 800, 550}},
      {"empty", {0, 0, 0, 0}, whole},
      {"no width", {10, 10, 0, 300}, whole},
      {"no height", {10, 10, 300, 0}, whole},
      {"negative", {500, 500, -20, 40}, whole},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PartAreaStart(c.stored, whole), c.start) << c.what;
  }
}

}  // namespace

namespace {

// Pop-up item → stored mode → pop-up item, for every item of a desktop of three monitors.
TEST(MappingAreaPresets, AreaItemsAndStoredModesRoundTrip) {
  const size_t monitors = 3;
  for (int item = kWholeAreaItem; item < kFirstMonitorItem + static_cast<int>(monitors); ++item) {
    const std::optional<ScreenAreaChoice> choice = ScreenAreaOfItem(item);
    ASSERT_TRUE(choice) << item;
    EXPECT_EQ(choice->monitor.has_value(), item >= kFirstMonitorItem) << item;
    EXPECT_EQ(GetScreenAreaIndex(choice->mode, choice->monitor.value_or(0), monitors), item) << item;
  }
  EXPECT_EQ(ScreenAreaOfItem(-1), std::nullopt);
  EXPECT_EQ(ScreenAreaOfItem(3), (ScreenAreaChoice{"AreaMonitor", 1}));
  for (int item : {kWholeAreaItem, kPartAreaItem}) {
    EXPECT_EQ(TabletAreaItemOfMode(TabletAreaModeOfItem(item)), item);
  }
  EXPECT_EQ(TabletAreaModeOfItem(-1), "AreaFull");
  EXPECT_EQ(TabletAreaItemOfMode("AreaMonitor"), kWholeAreaItem);
  EXPECT_EQ(TabletAreaItemOfMode(""), kWholeAreaItem);
}

}  // namespace
