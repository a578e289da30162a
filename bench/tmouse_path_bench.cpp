// The tablet-mouse path per report on the first shipped tablet: moves in absolute and
// relative mode, a button press and release, wheel steps, against the floor of a report
// measured in the same run.

#include "AllocationCount.h"
#include "AgentRig.h"

namespace {

using bench::AgentRig;
using bench::kTMouse;
using bench::MakeReport;
using bench::QueuedReport;

// Tablet-mouse bytes 1..7: proximity and buttons, x, y, vertical and horizontal wheel.
QueuedReport TMouse(uint8_t buttons, uint16_t x, uint16_t y, int8_t wheel = 0) {
  return MakeReport(kTMouse, {static_cast<uint8_t>(0x80 | (buttons & 0x7F)), static_cast<uint8_t>(x & 0xFF),
                              static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(y & 0xFF),
                              static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(wheel), 0});
}

// A sweep across the tablet with steps of 1 to 12 units, so that relative mode takes
// short and long steps.
std::array<QueuedReport, 256> Sweep() {
  std::array<QueuedReport, 256> r;
  int x = 12000, y = 9000;
  for (size_t i = 0; i < r.size(); ++i) {
    const int step = 1 + static_cast<int>(i * 7 % 12);
    x += (i / 64) % 2 ? -step : step;
    y += (i / 32) % 2 ? -step / 2 : step / 2;
    r[i] = TMouse(0, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  }
  return r;
}

// Button 1 (mouse button 1) pressed and released on alternate reports while moving.
std::array<QueuedReport, 4> Clicks() {
  return {TMouse(1, 12000, 9000), TMouse(0, 12004, 9002), TMouse(1, 12008, 9004), TMouse(0, 12004, 9002)};
}

// The vertical wheel turned a step up, rest, a step down, rest: two scroll steps.
std::array<QueuedReport, 4> Wheel() {
  return {TMouse(0, 12000, 9000, 1), TMouse(0, 12000, 9000, 0), TMouse(0, 12000, 9000, -1),
          TMouse(0, 12000, 9000, 0)};
}

void BM_TMouseFloor(benchmark::State& state) { bench::RunFloor(state, Sweep()); }
BENCHMARK(BM_TMouseFloor);

void RunTMouse(benchmark::State& state, const auto& reports, const char* mode) {
  AgentRig rig;
  if (auto doc = PlistValue::ReadFile(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/305397776/User/TMouse.xml");
      doc && doc->Find("TMouse") && doc->Find("TMouse")->AsDict()) {
    doc->Find("TMouse")->AsDict()->insert_or_assign("Mode", PlistValue(mode));
    rig.WriteUserDocument("TMouse.xml", *doc);
  }
  if (!rig.Start()) {
    state.SkipWithError("the tablet was not attached");
    return;
  }
  bench::RunReports(state, rig, reports, &allocation_count::Count);
}

void BM_TMouseAbsoluteMove(benchmark::State& state) { RunTMouse(state, Sweep(), "Absolute"); }
BENCHMARK(BM_TMouseAbsoluteMove);

void BM_TMouseRelativeMove(benchmark::State& state) { RunTMouse(state, Sweep(), "Relative"); }
BENCHMARK(BM_TMouseRelativeMove);

void BM_TMouseButtonClick(benchmark::State& state) { RunTMouse(state, Clicks(), "Absolute"); }
BENCHMARK(BM_TMouseButtonClick);

void BM_TMouseWheelStep(benchmark::State& state) { RunTMouse(state, Wheel(), "Absolute"); }
BENCHMARK(BM_TMouseWheelStep);

}  // namespace

BENCHMARK_MAIN();
