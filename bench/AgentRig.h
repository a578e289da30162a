#pragma once

// The agent on a platform that costs next to nothing: posters and logs that only count,
// and a HID queue that hands the bench's element values to the agent's own callback.
// Everything else (controller, discovery, attachment, documents) is the agent's real code
// over a private copy of the shipped data.

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AgentGlobals.h"
#include "CTabletDevice.h"
#include "DIController.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeFrontApplication.h"
#include "FakeSystemEvents.h"
#include "FakeTabletTree.h"
#include "FakeUsbHost.h"
#include "PlistValue.h"

#ifndef SUITE_DATA_DIR
#error "SUITE_DATA_DIR must name the shipped data folder"
#endif

namespace bench {

constexpr uint16_t kVendor = 0x1234;
constexpr uint16_t kProduct = 0x0010;
constexpr int32_t kDeviceId = 305397776;
constexpr uint32_t kLocation = 0x14100000;
enum ReportKind { kPen = 0, kBoard = 1, kTMouse = 2, kCommand = 3 };

// A temporary installation root (Applications, Resources, home) holding a copy of the
// shipped data; removed on destruction.
class TempRoot {
 public:
  TempRoot() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tablet-bench-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_ / "home");
    std::filesystem::copy(SUITE_DATA_DIR "/Applications", path_ / "Applications",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(SUITE_DATA_DIR "/Resources", path_ / "Resources", std::filesystem::copy_options::recursive);
  }
  ~TempRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  std::string File(const std::string& relative) const { return (path_ / relative).string(); }
  std::string Path() const { return path_.string(); }
  // The user's copy of a per-device document (made from the shipped one on first use).
  std::string UserDocument(const std::string& name) const {
    return File("home/.config/Tavrin/Borvale/Database/" + std::to_string(kDeviceId) + "/User/" + name);
  }

 private:
  std::filesystem::path path_;
};

// A "Pen.xml" of `profiles` profiles with `buttons` buttons each, the shipped settings
// otherwise: the global profile, the settings application's, then applications
// com.example.App01, App02, ... with creator codes 1, 2, ...
inline PlistValue PenDocument(int profiles, int buttons) {
  static const char* const kFunctions[][2] = {
      {"Click", "Button1"}, {"Click", "Button2"}, {"Pen", "PenEraser"}, {"Office", "Copy"},
      {"Click", "DoubleClick"}, {"Scroll", "ScrollUp"}, {"Pen", "ModeSwitch"}, {"Office", "Paste"},
  };
  PlistArray list;
  for (int p = 0; p < profiles; ++p) {
    PlistArray buttonList;
    for (int b = 1; b <= buttons; ++b) {
      const auto& f = kFunctions[(b - 1 + p) % 8];
      if (b <= 2) {
        // The tip and the first side button stay on the mouse buttons in every profile.
        buttonList.emplace_back(PlistDict{{"Function", PlistDict{{"Group", "Click"},
                                                                   {"Name", b == 1 ? "Button1" : "Button2"},
                                                                   {"Param1", ""},
                                                                   {"Param2", ""}}},
                                          {"Index", b},
                                          {"SubIndex", 0},
                                          {"SubType", ""},
                                          {"Type", "PenButton"},
                                          {"Value", 0}});
        continue;
      }
      buttonList.emplace_back(PlistDict{
          {"Function", PlistDict{{"Group", f[0]}, {"Name", f[1]}, {"Param1", ""}, {"Param2", ""}}},
          {"Index", b},
          {"SubIndex", 0},
          {"SubType", ""},
          {"Type", "PenButton"},
          {"Value", 0}});
    }
    std::string identifier = p == 0   ? "T_Global"
                             : p == 1 ? "com.company.T_NivoCenter"
                                      : "com.example.App" + std::string(p - 1 < 10 ? "0" : "") + std::to_string(p - 1);
    list.emplace_back(PlistDict{{"AppFileType", p < 2 ? 0 : p - 1},
                                {"AppIdentifier", identifier},
                                {"ProfileName", p == 0 ? std::string("Global") : identifier},
                                {"Buttons", std::move(buttonList)}});
  }
  PlistDict pen{{"Mode", "Absolute"},
                {"PressureSensitivity", 5},
                {"RawDataType", 0},
                {"RelativeSpeed", 5},
                {"RelativeSpeedAdjustValue", 5},
                {"RelativeSpeedDataType", 0},
                {"Profile", std::move(list)}};
  return PlistValue(PlistDict{{"Pen", std::move(pen)}});
}

// The identifier and creator code of the last application profile of PenDocument(n, ...).
inline std::string LastAppIdentifier(int profiles) {
  const int k = profiles - 2;
  return "com.example.App" + std::string(k < 10 ? "0" : "") + std::to_string(k);
}

class CountingEventPoster : public EventPoster {
 public:
  bool Connect() override { return true; }
  void Disconnect() override {}
  void Post(const PostedEvent& event) override {
    ++posted;
    // Like the real service, option 2 moves the pointer.
    if (event.options & 2) {
      x_ = static_cast<float>(event.x);
      y_ = static_cast<float>(event.y);
    }
  }
  void CurrentPoint(float& x, float& y) const override {
    x = x_;
    y = y_;
  }
  void SetPointer(float x, float y) {
    x_ = x;
    y_ = y;
  }
  size_t posted = 0;

 private:
  float x_ = 960, y_ = 540;
};

class CountingKeyPoster : public KeyPoster {
 public:
  void PostKey(uint16_t, bool) override { ++posted; }
  size_t posted = 0;
};

class CountingNotifications : public Notifications {
 public:
  void Post(const std::string&, const PlistDict&) override { ++posted; }
  ObserverId Observe(const std::string&, Handler) override { return ++next_; }
  void RemoveObserver(ObserverId) override {}
  size_t posted = 0;

 private:
  ObserverId next_ = 0;
};

class DiscardLog : public Log {
 public:
  void Write(Sink, const std::string&) override { ++lines; }
  size_t lines = 0;
};

// One report as the HID queue delivers it: the values of positions 1..7 of one kind.
struct QueuedReport {
  std::array<HidValue, 7> values{};
};

inline QueuedReport MakeReport(int kind, const std::array<uint8_t, 7>& bytes) {
  QueuedReport r;
  for (int i = 0; i < 7; ++i) r.values[i] = HidValue{FakeTabletTree::Cookie(kind, i + 1), bytes[i]};
  return r;
}

// A pen report of the standard layout: proximity, buttons (bit 0 the tip), position, pressure.
inline QueuedReport PenReport(bool proximity, uint8_t buttons, uint16_t x, uint16_t y, uint16_t pressure) {
  return MakeReport(kPen, {static_cast<uint8_t>((proximity ? 0x80 : 0) | (buttons & 0x0F)),
                           static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(x >> 8),
                           static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8),
                           static_cast<uint8_t>(pressure & 0xFF), static_cast<uint8_t>((pressure >> 8) & 3)});
}

// A HID queue over fixed storage: the bench fills it with one report's values and wakes
// it; the owner drains it through the port. Nothing here allocates.
struct ArrayQueueState {
  std::array<HidValue, 32> values{};
  size_t count = 0;
  size_t next = 0;
  bool started = false;
  std::function<void()> callback;

  void Deliver(const QueuedReport& report) {
    std::memcpy(values.data(), report.values.data(), sizeof report.values);
    count = report.values.size();
    next = 0;
    if (started && callback) callback();
  }
};

class ArrayHidQueue : public HidQueue {
 public:
  explicit ArrayHidQueue(ArrayQueueState& q) : q_(q) {}
  ~ArrayHidQueue() override { Stop(); }
  bool Create(uint32_t) override { return true; }
  bool AddElement(uint32_t) override { return true; }
  void SetCallback(std::function<void()> callback) override { q_.callback = std::move(callback); }
  bool Start() override { return q_.started = true; }
  void Stop() override {
    q_.started = false;
    q_.callback = nullptr;
  }
  bool GetNextEvent(HidValue& out) override {
    if (q_.next >= q_.count) return false;
    out = q_.values[q_.next++];
    return true;
  }

 private:
  ArrayQueueState& q_;
};

// The USB bus of the fakes, except that each HID queue is an ArrayHidQueue that the bench
// fills and wakes: delivering a report allocates nothing on the bus side.
class BenchUsbHost : public FakeUsbHost {
 public:
  std::unique_ptr<HidDevice> FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) override {
    std::unique_ptr<HidDevice> inner = FakeUsbHost::FindHidDevice(vendor, product, locationID);
    if (!inner) return nullptr;
    return std::make_unique<Device>(std::move(inner), queue_);
  }

  // Hands one report's values to the queue and wakes it once.
  void Deliver(const QueuedReport& report) { queue_.Deliver(report); }

 private:
  class Device : public HidDevice {
   public:
    Device(std::unique_ptr<HidDevice> inner, ArrayQueueState& q) : inner_(std::move(inner)), q_(q) {}
    const std::vector<HidElement>& Elements() const override { return inner_->Elements(); }
    bool Open() override { return inner_->Open(); }
    void Close() override { inner_->Close(); }
    std::unique_ptr<HidQueue> AllocQueue() override { return std::make_unique<ArrayHidQueue>(q_); }

   private:
    std::unique_ptr<HidDevice> inner_;
    ArrayQueueState& q_;
  };
  ArrayQueueState queue_;
};

// The agent started with one plugged shipped tablet (0x1234/0x0010).
class AgentRig {
 public:
  AgentRig()
      : platform_{clock,    log,   notifications, usb, events, keys, displays, front, system,
                  Locations::UnderRoot(root.Path())} {}
  ~AgentRig() {
    if (controller_) controller_->applicationWillTerminate();
    controller_.reset();
  }

  // Puts a document into the user's folder before the tablet is plugged.
  void WriteUserDocument(const std::string& name, const PlistValue& document) {
    const std::string path = root.UserDocument(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    document.WriteFile(path);
  }

  // Starts the agent, plugs the tablet and lets the application timer see the front
  // application. False when the tablet did not attach or the application went unseen.
  bool Start(const std::string& frontIdentifier = "", uint32_t creator = 0) {
    if (!frontIdentifier.empty()) front.Set(frontIdentifier, creator);
    controller_ = std::make_unique<DIController>(platform_);
    controller_->awakeFromNib();
    usb.Plug(UsbDeviceInfo{kLocation, kVendor, kProduct, 0x100}, FakeTabletTree::Build(2, 3, 4, 7));
    clock.AdvanceBy(1.0);
    if (!frontIdentifier.empty() && g_NowAppIdenfifier != frontIdentifier) return false;
    return g_TabletDevice[0] != nullptr && g_TabletDevice[0]->GetHIDQueueIntterface() != nullptr;
  }

  void Deliver(const QueuedReport& report) { usb.Deliver(report); }

  TempRoot root;
  FakeClock clock;
  DiscardLog log;
  CountingNotifications notifications;
  BenchUsbHost usb;
  CountingEventPoster events;
  CountingKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;

 private:
  AgentPlatform platform_;
  std::unique_ptr<DIController> controller_;
};

// Runs `reports` in a cycle through the agent and reports time, allocations and events per
// report. The first cycle runs before timing starts, so that the agent's first-use storage
// (held buttons, log line) is in place, as it is on a device that has been in use.
template <size_t N>
void RunReports(benchmark::State& state, AgentRig& rig, const std::array<QueuedReport, N>& reports,
                size_t (*allocations)()) {
  static_assert((N & (N - 1)) == 0, "a power of two, for a cheap cycle");
  for (const QueuedReport& r : reports) rig.Deliver(r);
  const size_t events0 = rig.events.posted + rig.keys.posted + rig.notifications.posted;
  const size_t allocs0 = allocations();
  size_t i = 0;
  for (auto _ : state) rig.Deliver(reports[i++ & (N - 1)]);
  const double allocs = static_cast<double>(allocations() - allocs0);
  const double events = static_cast<double>(rig.events.posted + rig.keys.posted + rig.notifications.posted - events0);
  state.counters["allocs"] = benchmark::Counter(allocs, benchmark::Counter::kAvgIterations);
  state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
}

// The floor of any report path, framed as the agent's paths are: the report's values
// queued and the queue woken, the values drained through the port into a raw buffer by
// position, and one event record written to the poster. No report path can cost less.
template <size_t N>
void RunFloor(benchmark::State& state, const std::array<QueuedReport, N>& reports) {
  static_assert((N & (N - 1)) == 0, "a power of two, for a cheap cycle");
  CountingEventPoster poster;
  EventPoster* out = &poster;
  ArrayQueueState q;
  ArrayHidQueue queue(q);
  HidQueue* in = &queue;
  // Calls through the ports, as the agent makes them.
  benchmark::DoNotOptimize(out);
  benchmark::DoNotOptimize(in);
  std::array<uint8_t, 8> raw{};
  in->SetCallback([&] {
    HidValue v;
    while (in->GetNextEvent(v)) raw[v.cookie & 7] = static_cast<uint8_t>(v.value);
    PostedEvent event;
    event.type = 5;
    event.subtype = 1;
    event.x = raw[2] | (raw[3] << 8);
    event.y = raw[4] | (raw[5] << 8);
    event.options = 2;
    std::memcpy(event.tablet.data(), raw.data(), raw.size());
    out->Post(event);
  });
  in->Start();
  size_t i = 0;
  for (auto _ : state) q.Deliver(reports[i++ & (N - 1)]);
  benchmark::DoNotOptimize(poster.posted);
}

}  // namespace bench
