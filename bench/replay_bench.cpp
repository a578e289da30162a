// The replay tool on a trace of 10,000 reports (pen strokes with clicks, touch-strip steps
// and tablet-mouse moves on the first shipped tablet): the trace read from a file and
// parsed, then run through the agent and the function manager on the fake platform, with
// the effects written to a stream that discards them. Reports per second of the whole run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include "AgentRig.h"
#include "Replay.h"
#include "Trace.h"

namespace {

constexpr int kReports = 10000;

// Takes every character and keeps none.
class DiscardBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string Hex(unsigned v) {
  char s[4];
  std::snprintf(s, sizeof s, "%02x", v & 0xFF);
  return s;
}

// One report a millisecond, in cycles of 1000: 800 pen reports (a stroke with the tip
// down in the middle, in and out of proximity), 100 touch-strip steps, 100 tablet-mouse moves.
std::string TraceText() {
  std::ostringstream t;
  t << "display 0 0 1920 1080\n0.200 plug 0x1234 0x0010 0x100\n";
  for (int i = 0; i < kReports; ++i) {
    const int phase = i % 1000;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", 1.0 + 0.001 * i);
    t << time;
    if (phase < 800) {
      const unsigned x = 10000 + static_cast<unsigned>(phase) * 30, y = 8000 + static_cast<unsigned>(phase) * 15;
      const unsigned pressure = phase >= 100 && phase < 700 ? 200 + static_cast<unsigned>(phase % 500) : 0;
      const unsigned status = (phase < 799 ? 0x80 : 0) | (pressure ? 1 : 0);
      t << " pen 0x100 " << Hex(status) << ' ' << Hex(x) << ' ' << Hex(x >> 8) << ' ' << Hex(y) << ' ' << Hex(y >> 8)
        << ' ' << Hex(pressure) << ' ' << Hex((pressure >> 8) & 3) << '\n';
    } else if (phase < 900) {
      const unsigned strip = phase < 899 ? 10 + static_cast<unsigned>(phase % 20) * 10 : 0;
      t << " board 0x100 00 00 00 " << Hex(strip) << " 00 00 00\n";
    } else {
      const unsigned x = 12000 + static_cast<unsigned>(phase) * 10, y = 9000 + static_cast<unsigned>(phase) * 5;
      t << " tmouse 0x100 " << (phase < 999 ? "80" : "00") << ' ' << Hex(x) << ' ' << Hex(x >> 8) << ' ' << Hex(y)
        << ' ' << Hex(y >> 8) << " 00 00\n";
    }
  }
  return t.str();
}

void BM_ReplayTrace(benchmark::State& state) {
  bench::TempRoot root;
  const std::string tracePath = root.File("bench.trace");
  std::ofstream(tracePath) << TraceText();

  DiscardBuffer discard;
  std::ostream out(&discard);
  auto runOnce = [&] {
    std::ifstream in(tracePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto trace = Trace::Parse(text.str(), error);
    if (!trace) return false;
    Replay(root.Path(), out).Run(*trace);
    return true;
  };
  // The first run makes the user's copies of the documents, as a first plug does.
  if (!runOnce()) {
    state.SkipWithError("the trace did not parse");
    return;
  }
  for (auto _ : state) runOnce();
  state.counters["reports_per_second"] =
      benchmark::Counter(static_cast<double>(kReports) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayTrace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
