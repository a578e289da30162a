// The pen path per report on the first shipped tablet, with a pen document of 30 profiles
// (the front application's profile the last of them): queued element values in, decoding,
// profile lookup, mapping, pressure, button dispatch, posted events out, in absolute and
// relative mode, hovering, drawing, or clicking with the tip on every report. Measured
// against the floor of a report in the same run; heap allocations counted per report.

#include "AllocationCount.h"
#include "AgentRig.h"

namespace {

using bench::AgentRig;
using bench::PenReport;
using bench::QueuedReport;

constexpr int kProfiles = 30;
constexpr int kButtons = 16;

enum Stroke { kHover = 0, kDraw = 1, kClick = 2 };

// A sweep of points across the tablet with steps of 1 to 12 units, so that relative mode
// takes short and long steps; the tip up, down throughout, or toggled on every report.
std::array<QueuedReport, 1024> Sweep(Stroke stroke) {
  std::array<QueuedReport, 1024> r;
  int x = 10000, y = 8000;
  for (size_t i = 0; i < r.size(); ++i) {
    const int step = 1 + static_cast<int>(i * 7 % 12);
    x += (i / 64) % 2 ? -step : step;
    y += (i / 32) % 2 ? -step / 2 : step / 2;
    const bool tip = stroke == kDraw || (stroke == kClick && i % 2 == 0);
    r[i] = PenReport(true, tip ? 1 : 0, static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                     static_cast<uint16_t>(300 + i * 13 % 700));
  }
  return r;
}

void BM_PenFloor(benchmark::State& state) { bench::RunFloor(state, Sweep(kDraw)); }
BENCHMARK(BM_PenFloor);

void BM_PenPath(benchmark::State& state) {
  const bool relative = state.range(0) != 0;
  const Stroke stroke = static_cast<Stroke>(state.range(1));
  AgentRig rig;
  PlistValue pen = bench::PenDocument(kProfiles, kButtons);
  pen.Find("Pen")->AsDict()->insert_or_assign("Mode", PlistValue(relative ? "Relative" : "Absolute"));
  rig.WriteUserDocument("Pen.xml", pen);
  if (!rig.Start(bench::LastAppIdentifier(kProfiles), kProfiles - 2)) {
    state.SkipWithError("the tablet was not attached");
    return;
  }
  bench::RunReports(state, rig, Sweep(stroke), &allocation_count::Count);
  static const char* const kStrokes[] = {"hovering", "drawing", "clicking"};
  state.SetLabel(std::string(relative ? "relative, " : "absolute, ") + kStrokes[stroke]);
}
BENCHMARK(BM_PenPath)->ArgNames({"relative", "stroke"})->ArgsProduct({{0, 1}, {kHover, kDraw, kClick}});

}  // namespace

BENCHMARK_MAIN();
