#include <benchmark/benchmark.h>

#include "CMapping.h"
#include "FakeDisplays.h"

namespace {

// A two-display desktop with the second display on the left, a turned tablet with a
// switched-on edge strip: the mapper's longest path.
void BM_GetScreenMappingPoint(benchmark::State& state) {
  FakeDisplays displays;
  displays.SetDisplays({{0, 0, 2560, 1440}, {-1920, 0, 1920, 1080}});
  CMapping mapping(displays);
  mapping.SetScreenParam("AreaFull", 0);
  mapping.SetTabletParam("AreaFull", "Direction-90", CGSizeF{40640, 25400});
  mapping.SetScreenRegion(CGRectF{});
  mapping.SetTabletRegion(CGRectF{});
  mapping.SetBoardTypeParam("BoardModulate", 1, CGRectF{0, 0, 2540, 25400}, {}, {}, {});

  // Pen points sweeping the tablet, some on the strip (they fail to map).
  CGPointF points[256];
  for (int i = 0; i < 256; ++i) points[i] = CGPointF{static_cast<float>(i * 157 % 40640), static_cast<float>(i * 97 % 25400)};

  size_t i = 0;
  for (auto _ : state) {
    CGPointF screen;
    bool mapped = mapping.GetScreenMappingPoint(points[i++ & 255], screen);
    benchmark::DoNotOptimize(mapped);
    benchmark::DoNotOptimize(screen);
  }
}
BENCHMARK(BM_GetScreenMappingPoint);

}  // namespace

BENCHMARK_MAIN();
