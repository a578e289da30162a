// The board path per report on the first shipped tablet: hard-button presses and releases
// (a function the agent carries out itself, one it forwards to the function manager, and
// the button-push message to the settings application)
// and touch-strip steps, against the floor of a report measured in the same run.

#include "AllocationCount.h"
#include "AgentRig.h"

namespace {

using bench::AgentRig;
using bench::kBoard;
using bench::MakeReport;
using bench::QueuedReport;

// Board bytes 1..7: hard buttons 1-8, hard buttons 9-16, soft button, strip channels 0-3.
QueuedReport Board(uint16_t hard, uint8_t soft, uint8_t strip0) {
  return MakeReport(kBoard, {static_cast<uint8_t>(hard & 0xFF), static_cast<uint8_t>(hard >> 8), soft, strip0, 0, 0, 0});
}

// Press and release of one hard button, one report each.
std::array<QueuedReport, 2> PressRelease(int button) {
  return {Board(static_cast<uint16_t>(1u << (button - 1)), 0, 0), Board(0, 0, 0)};
}

// A finger sliding along the first strip: every report is a scroll step.
std::array<QueuedReport, 8> StripSteps() {
  std::array<QueuedReport, 8> r;
  for (size_t i = 0; i < r.size(); ++i) r[i] = Board(0, 0, static_cast<uint8_t>(10 + 10 * i));
  return r;
}

void BM_BoardFloor(benchmark::State& state) { bench::RunFloor(state, StripSteps()); }
BENCHMARK(BM_BoardFloor);

void RunBoard(benchmark::State& state, const auto& reports) {
  AgentRig rig;
  if (!rig.Start()) {
    state.SkipWithError("the tablet was not attached");
    return;
  }
  bench::RunReports(state, rig, reports, &allocation_count::Count);
}

// Hard button 6 of the global profile: the application switcher, posted as keys by the agent.
void BM_BoardHardButtonInAgent(benchmark::State& state) { RunBoard(state, PressRelease(6)); }
BENCHMARK(BM_BoardHardButtonInAgent);

// Hard button 1 of the global profile: "Office" "Undo", forwarded on press.
void BM_BoardHardButtonForwarded(benchmark::State& state) { RunBoard(state, PressRelease(1)); }
BENCHMARK(BM_BoardHardButtonForwarded);

// Hard button 8 of the global profile: the button-push message to the settings application.
void BM_BoardHardButtonSettingsMessage(benchmark::State& state) { RunBoard(state, PressRelease(8)); }
BENCHMARK(BM_BoardHardButtonSettingsMessage);

// Strip 1 in its first mode: scroll up or down, one step per report.
void BM_BoardTouchStripStep(benchmark::State& state) { RunBoard(state, StripSteps()); }
BENCHMARK(BM_BoardTouchStripStep);

}  // namespace

BENCHMARK_MAIN();
