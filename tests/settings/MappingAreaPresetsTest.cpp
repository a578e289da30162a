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
