// The whole real report path on the first shipped tablet: report bytes written into one end
// of a packet socket pair that the agent's hidraw queue reads (descriptor layouts, decoding,
// element routes), the agent's processing, and the uinput event and key posters writing their
// input events into a FIFO in place of /dev/uinput. Its floor, measured in the same run: the same report
// written into a socket pair and read back in one read, and one write of the same number of
// event bytes into a FIFO. Both drain the FIFO once per report. Per report: CPU time,
// system calls (reads and writes, from /proc/self/io), heap allocations, events written.

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "AllocationCount.h"
#include "AgentRig.h"
#include "FakeFdWatcher.h"
#include "HidReportDescriptorParser.h"
#include "UinputEventPoster.h"
#include "UinputKeyPoster.h"
#include "platform/DescriptorFixture.h"
#include "platform/SocketHidDevice.h"

namespace {

using Report = std::array<uint8_t, 9>;  // report ID, pad byte, raw bytes 1..7

// Reads and writes made by this process so far.
uint64_t SystemCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0, total = 0;
  while (io >> key >> value)
    if (key == "syscr:" || key == "syscw:") total += value;
  return total;
}

Report PenBytes(bool proximity, uint8_t buttons, uint16_t x, uint16_t y, uint16_t pressure) {
  return {0x02, 0x00, static_cast<uint8_t>((proximity ? 0x80 : 0) | (buttons & 0x0F)),
          static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(y & 0xFF),
          static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(pressure & 0xFF),
          static_cast<uint8_t>((pressure >> 8) & 3)};
}

// n reports of a sweep across the tablet from (x, y) with steps of 1 to 12 units, so that
// relative mode takes short and long steps (as the pen and tablet-mouse paths' benches).
template <typename Make>
std::vector<Report> Sweep(size_t n, int x, int y, Make make) {
  std::vector<Report> r(n);
  for (size_t i = 0; i < r.size(); ++i) {
    const int step = 1 + static_cast<int>(i * 7 % 12);
    x += (i / 64) % 2 ? -step : step;
    y += (i / 32) % 2 ? -step / 2 : step / 2;
    r[i] = make(i, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  }
  return r;
}

// The pen drawing.
std::vector<Report> PenStroke() {
  return Sweep(1024, 10000, 8000, [](size_t i, uint16_t x, uint16_t y) {
    return PenBytes(true, 1, x, y, static_cast<uint16_t>(300 + i * 13 % 700));
  });
}

// Hard button 6 of the global profile (the application switcher, carried out by the
// agent) pressed and released.
std::vector<Report> BoardButton() {
  return {Report{0x03, 0x00, 0x20, 0, 0, 0, 0, 0, 0}, Report{0x03, 0x00, 0, 0, 0, 0, 0, 0, 0}};
}

// The tablet mouse moving.
std::vector<Report> TMouseMoves() {
  return Sweep(256, 12000, 9000, [](size_t, uint16_t x, uint16_t y) {
    return Report{0x04, 0x00, 0x80, static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(x >> 8),
                  static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8), 0, 0};
  });
}

enum Case { kPenAbsolute = 0, kPenRelative = 1, kBoardButton = 2, kTMouseMove = 3 };
const char* const kCaseNames[] = {"pen absolute, drawing", "pen relative, drawing", "board hard button",
                                  "tablet mouse move"};

std::vector<Report> Reports(Case c) {
  return c == kBoardButton ? BoardButton() : c == kTMouseMove ? TMouseMoves() : PenStroke();
}

// The FIFO that stands for /dev/uinput, and its reading end.
class Fifo {
 public:
  explicit Fifo(const std::string& path) : path_(path) {
    ::mkfifo(path.c_str(), 0600);
    reader_.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  }
  ~Fifo() { ::unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }
  // Empties it; answers the bytes read.
  size_t Drain() {
    const ssize_t n = ::read(reader_.Get(), buffer_.data(), buffer_.size());
    return n > 0 ? static_cast<size_t>(n) : 0;
  }

 private:
  std::string path_;
  UniqueFd reader_;
  std::array<char, 65536> buffer_{};
};

// The agent with the real intake and the real poster around it.
class RealPathRig {
 public:
  RealPathRig()
      : usb(watcher),
        fifo(root.File("uinput")),
        events(log, UinputEventPoster::DesktopBounds({}), {}, fifo.Path()),
        keys(log, fifo.Path()),
        platform_{clock,    log,   notifications, usb, events, keys, displays, front, system,
                  Locations(root.File("Applications"), root.File("home"), root.File("Resources"))} {}
  ~RealPathRig() {
    if (controller_) controller_->applicationWillTerminate();
    controller_.reset();
  }

  bool Start(bool relative) {
    constexpr int kProfiles = 30;
    PlistValue pen = bench::PenDocument(kProfiles, 16);
    pen.Find("Pen")->AsDict()->insert_or_assign("Mode", PlistValue(relative ? "Relative" : "Absolute"));
    const std::string path = root.UserDocument("Pen.xml");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    pen.WriteFile(path);
    front.Set(bench::LastAppIdentifier(kProfiles), kProfiles - 2);
    if (!events.Connect()) return false;
    controller_ = std::make_unique<DIController>(platform_);
    controller_->awakeFromNib();
    node_ = &usb.Add(UsbDeviceInfo{bench::kLocation, bench::kVendor, bench::kProduct, 0x100}, Descriptor());
    clock.AdvanceBy(1.0);
    return g_TabletDevice[0] != nullptr && g_TabletDevice[0]->GetHIDQueueIntterface() != nullptr;
  }

  // One report in, through the agent, out into the FIFO, which is then drained.
  size_t Deliver(const Report& report) {
    node_->Send(report.data(), report.size());
    watcher.Fire(node_->Node());
    return fifo.Drain();
  }

  static std::shared_ptr<const HidReportDescriptor> Descriptor() {
    // The catalogue's command report ID is 7; the test descriptor numbers it 6.
    std::vector<uint8_t> bytes = LoadDescriptor("tablet-1234-0010.hex");
    return std::make_shared<HidReportDescriptor>(HidReportDescriptorParser::Parse(bytes));
  }

  bench::TempRoot root;
  FakeClock clock;
  bench::DiscardLog log;
  bench::CountingNotifications notifications;
  FakeFdWatcher watcher;
  SocketUsbHost usb;
  Fifo fifo;
  UinputEventPoster events;
  UinputKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;

 private:
  AgentPlatform platform_;
  std::unique_ptr<DIController> controller_;
  SocketHidDevice* node_ = nullptr;
};

void Count(benchmark::State& state, uint64_t calls0, size_t allocs0, double bytes) {
  const double iterations = static_cast<double>(state.iterations());
  // Allocations first: reading the system calls allocates.
  state.counters["allocs"] = static_cast<double>(allocation_count::Count() - allocs0) / iterations;
  state.counters["syscalls"] = static_cast<double>(SystemCalls() - calls0) / iterations;
  state.counters["events"] = bytes / sizeof(input_event) / iterations;
}

void BM_RealPath(benchmark::State& state) {
  const Case c = static_cast<Case>(state.range(0));
  RealPathRig rig;
  if (!rig.Start(c == kPenRelative)) {
    state.SkipWithError("no FIFO for the poster, or the tablet was not attached");
    return;
  }
  const std::vector<Report> reports = Reports(c);
  for (const Report& r : reports) rig.Deliver(r);  // first use, before timing
  const uint64_t calls0 = SystemCalls();
  const size_t allocs0 = allocation_count::Count();
  double bytes = 0;
  size_t i = 0;
  for (auto _ : state) bytes += static_cast<double>(rig.Deliver(reports[i++ % reports.size()]));
  Count(state, calls0, allocs0, bytes);
  state.SetLabel(kCaseNames[c]);
}
BENCHMARK(BM_RealPath)->ArgName("case")->DenseRange(kPenAbsolute, kTMouseMove);

// The floor of the same case: the event bytes that the real path writes per report,
// measured first, then per report one write and one read of the report and one write of
// those bytes, and the same drain.
void BM_RealFloor(benchmark::State& state) {
  const Case c = static_cast<Case>(state.range(0));
  const std::vector<Report> reports = Reports(c);
  size_t perReport = 0;
  {
    RealPathRig rig;
    if (!rig.Start(c == kPenRelative)) {
      state.SkipWithError("no FIFO for the poster, or the tablet was not attached");
      return;
    }
    size_t total = 0;
    for (const Report& r : reports) rig.Deliver(r);
    for (const Report& r : reports) total += rig.Deliver(r);
    perReport = total / reports.size();
  }
  bench::TempRoot root;
  Fifo fifo(root.File("uinput"));
  UniqueFd out(::open(fifo.Path().c_str(), O_RDWR | O_CLOEXEC));
  FakeFdWatcher watcher;
  SocketHidDevice node(watcher, RealPathRig::Descriptor());
  std::vector<char> frame(std::max<size_t>(perReport, 1), 0);
  std::array<uint8_t, 64> in{};
  const uint64_t calls0 = SystemCalls();
  const size_t allocs0 = allocation_count::Count();
  double bytes = 0;
  size_t i = 0;
  for (auto _ : state) {
    const Report& r = reports[i++ % reports.size()];
    node.Send(r.data(), r.size());
    const ssize_t n = ::read(node.Node(), in.data(), in.size());
    benchmark::DoNotOptimize(n);
    frame[0] = static_cast<char>(in[2]);
    const ssize_t written = ::write(out.Get(), frame.data(), frame.size());
    benchmark::DoNotOptimize(written);
    bytes += static_cast<double>(fifo.Drain());
  }
  Count(state, calls0, allocs0, bytes);
  state.SetLabel(kCaseNames[c]);
}
BENCHMARK(BM_RealFloor)->ArgName("case")->DenseRange(kPenAbsolute, kTMouseMove);

}  // namespace

BENCHMARK_MAIN();
