// The pen path per report: queued element values in, posted events out, on the first
// shipped tablet, in absolute and relative mode, hovering or drawing. Heap allocations are
// counted by replacing the global allocation functions; once the tablet is attached a
// report must allocate nothing.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "AgentGlobals.h"
#include "DIController.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeFrontApplication.h"
#include "FakeKeyPoster.h"
#include "FakeNotificationCenter.h"
#include "FakeSystemEvents.h"
#include "PlistValue.h"

namespace {
size_t g_allocations = 0;
}  // namespace

// The replacements pair malloc with free; the compiler cannot see that through them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr uint32_t kLoc = 0x14100000;
constexpr uint32_t kPenReportID = 2;

class NullLog : public Log {
 public:
  void Write(Sink, const std::string&) override {}
};

class CountingEventPoster : public EventPoster {
 public:
  bool Connect() override { return true; }
  void Disconnect() override {}
  void Post(const PostedEvent&) override { ++posted; }
  void CurrentPoint(float& x, float& y) const override {
    x = 600;
    y = 500;
  }
  size_t posted = 0;
};

// A queue over fixed storage: filling and draining it allocates nothing.
class BenchQueue : public HidQueue {
 public:
  bool Create(uint32_t) override { return true; }
  bool AddElement(uint32_t) override { return true; }
  void SetCallback(std::function<void()> callback) override { callback_ = std::move(callback); }
  bool Start() override { return started_ = true; }
  void Stop() override { started_ = false; }
  bool GetNextEvent(HidValue& out) override {
    if (next_ == count_) return false;
    out = values_[next_++];
    return true;
  }
  // Queues one report's values and wakes the owner once.
  void Deliver(const std::array<HidValue, 7>& values) {
    values_ = values;
    next_ = 0;
    count_ = values.size();
    if (started_ && callback_) callback_();
  }

 private:
  std::function<void()> callback_;
  bool started_ = false;
  std::array<HidValue, 7> values_{};
  size_t next_ = 0, count_ = 0;
};

class BenchHidDevice : public HidDevice {
 public:
  BenchHidDevice(std::vector<HidElement> elements, BenchQueue*& queue)
      : elements_(std::move(elements)), queue_(queue) {}
  const std::vector<HidElement>& Elements() const override { return elements_; }
  bool Open() override { return true; }
  void Close() override {}
  std::unique_ptr<HidQueue> AllocQueue() override {
    auto queue = std::make_unique<BenchQueue>();
    queue_ = queue.get();
    return queue;
  }

 private:
  std::vector<HidElement> elements_;
  BenchQueue*& queue_;
};

class BenchUsbDevice : public UsbDevice {
 public:
  explicit BenchUsbDevice(UsbDeviceInfo info) : info_(info) {}
  const UsbDeviceInfo& Info() const override { return info_; }
  bool Open() override { return true; }
  void Close() override {}
  bool ControlRequest(const UsbControlRequest&) override { return true; }

 private:
  UsbDeviceInfo info_;
};

// Pen element at position i of the pen report: cookie 0x100 + i.
uint32_t PenCookie(int position) { return 0x100 + static_cast<uint32_t>(position); }

// One tablet of the shipped catalogue with a pen report of eight one-byte elements.
class BenchUsbHost : public UsbHost {
 public:
  bool Start(std::function<void(const UsbDeviceInfo&)> onArrived, std::function<void(uint32_t)>) override {
    onArrived(info_);
    return true;
  }
  void Stop() override {}
  std::unique_ptr<UsbDevice> CreateDevice(uint32_t) override { return std::make_unique<BenchUsbDevice>(info_); }
  std::unique_ptr<HidDevice> FindHidDevice(uint16_t, uint16_t, uint32_t) override {
    HidElement top;
    top.usagePage = 0x0D;
    top.usage = 0x05;
    top.cookie = 1;
    HidElement collection;
    collection.usagePage = 0xFF00;
    collection.usage = 0xEE;
    collection.cookie = 0x10;
    for (int i = 0; i < 8; ++i) {
      HidElement e;
      e.usagePage = 0xFF00;
      e.usage = 0x30 + static_cast<uint32_t>(i);
      e.cookie = PenCookie(i);
      e.reportID = kPenReportID;
      collection.children.push_back(e);
    }
    top.children.push_back(collection);
    return std::make_unique<BenchHidDevice>(std::vector<HidElement>{top}, queue);
  }

  BenchQueue* queue = nullptr;

 private:
  UsbDeviceInfo info_{kLoc, 0x1234, 0x0010, 0x100};
};

// Time moves only when the benchmark says so, and the application timer never fires.
class StepClock : public Clock {
 public:
  double Now() const override { return now; }
  TimerId StartTimer(double, bool, std::function<void()>) override { return 1; }
  void StopTimer(TimerId) override {}
  void Wait(double) override {}
  double now = 100.0;
};

// A user tree whose pen document has the given mode.
class UserHome {
 public:
  explicit UserHome(const char* mode) {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("pen-path-bench-" + std::to_string(rd()));
    const std::string folder = "Library/Preferences/Tavrin/Borvale/Database/305397776/User";
    std::filesystem::create_directories(path_ / folder);
    auto pen = PlistValue::ReadFile(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/305397776/User/Pen.xml");
    if (pen && pen->Find("Pen") && pen->Find("Pen")->AsDict()) {
      pen->Find("Pen")->AsDict()->insert_or_assign("Mode", PlistValue(mode));
      pen->WriteFile((path_ / folder / "Pen.xml").string());
    }
  }
  ~UserHome() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Pen report values: in proximity, tip as given, a point that moves by 1 to 12 units, so
// that relative mode takes short and long steps.
std::array<HidValue, 7> PenValues(int x, int y, bool tip, int pressure) {
  const int bytes[7] = {0x80 | (tip ? 1 : 0), x & 0xFF,        (x >> 8) & 0xFF,    y & 0xFF,
                        (y >> 8) & 0xFF,      pressure & 0xFF, (pressure >> 8) & 3};
  std::array<HidValue, 7> values;
  for (int i = 0; i < 7; ++i) values[i] = HidValue{PenCookie(i + 1), bytes[i]};
  return values;
}

void BM_PenPath(benchmark::State& state) {
  const bool relative = state.range(0) != 0;
  const bool drawing = state.range(1) != 0;
  UserHome home(relative ? "Relative" : "Absolute");
  StepClock clock;
  NullLog log;
  FakeNotificationCenter notifications;
  BenchUsbHost usb;
  CountingEventPoster events;
  FakeKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;
  AgentPlatform platform{
      clock,         log,
      notifications, usb,
      events,        keys,
      displays,      front,
      system,        Locations(SUITE_DATA_DIR "/Applications", home.Path(), SUITE_DATA_DIR "/Resources")};
  DIController controller(platform);
  controller.awakeFromNib();
  if (!usb.queue || !g_TabletDevice[0]) {
    state.SkipWithError("the tablet was not attached");
    return;
  }

  // A sweep of points across the tablet; the first reports settle proximity, the
  // relative reference and (when drawing) the tip press.
  std::vector<std::array<HidValue, 7>> reports;
  int x = 10000, y = 8000;
  for (int i = 0; i < 1024; ++i) {
    const int step = 1 + (i * 7) % 12;
    x += (i / 64) % 2 ? -step : step;
    y += (i / 32) % 2 ? -step / 2 : step / 2;
    reports.push_back(PenValues(x, y, drawing, 300 + (i * 13) % 700));
  }
  for (int i = 0; i < 8; ++i) {
    clock.now += 0.005;
    usb.queue->Deliver(reports[i]);
  }

  size_t i = 0;
  const size_t allocationsBefore = g_allocations;
  const size_t postedBefore = events.posted;
  for (auto _ : state) {
    clock.now += 0.005;
    usb.queue->Deliver(reports[i++ & 1023]);
  }
  const double reportsRun = static_cast<double>(state.iterations());
  state.counters["allocs_per_report"] = static_cast<double>(g_allocations - allocationsBefore) / reportsRun;
  state.counters["events_per_report"] = static_cast<double>(events.posted - postedBefore) / reportsRun;
  state.SetLabel(std::string(relative ? "relative" : "absolute") + (drawing ? ", drawing" : ", hovering"));
}
BENCHMARK(BM_PenPath)->ArgNames({"relative", "drawing"})->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
