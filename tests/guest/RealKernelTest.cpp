// The suite on a real Linux kernel: run inside the guest of scripts/vm.sh (as root), where
// /dev/uhid makes catalogued tablets and udevd runs. The agent and the function manager run
// as a plain user of the input group, with the shipped udev rule; what they post is read back
// from the kernel's evdev nodes and compared with what the replay of the same trace posts
// on the fake platform, put through the uinput backend's own translation.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "EvdevKeyForVirtualKey.h"
#include "EvdevTranslator.h"
#include "GuestKit.h"
#include "PlistValue.h"
#include "Replay.h"
#include "TestFolder.h"
#include "Trace.h"
#include "UhidDevice.h"
#include "UinputEventPoster.h"
#include "VirtualTablet.h"

namespace {

using namespace guest;

enum Kind { kTablet, kMousePart, kKeyboardPart, kKinds };

Trace ParseTrace(const std::string& text) {
  std::string error;
  std::optional<Trace> trace = Trace::Parse(text, error);
  EXPECT_TRUE(trace.has_value()) << error;
  return trace.value_or(Trace{});
}

// What the replay of a trace posts, as the uinput backend turns it into evdev events.
struct Expected {
  std::vector<Ev> events[kKinds];
  size_t usbRequests = 0;
};
Expected Expect(const Trace& trace) {
  Expected expected;
  TestFolder root;
  root.CopyShippedData();
  std::ostringstream out;
  EvdevTranslator translator(EvdevTranslator::RangeOf(UinputEventPoster::DesktopBounds(trace.displays)));
  EvdevTranslator::Output translated;
  Replay replay(root.Path(), out);
  replay.Observe({[&](const PostedEvent& e) {
                    translator.Translate(e, translated);
                    for (const EvdevTranslator::Event& t : translated) {
                      if (t.type == EV_SYN) continue;
                      const Kind kind = t.device == EvdevTranslator::Device::Tablet  ? kTablet
                                        : t.device == EvdevTranslator::Device::Mouse ? kMousePart
                                                                                     : kKeyboardPart;
                      expected.events[kind].push_back({t.type, t.code, t.value});
                    }
                  },
                  [&](uint16_t code, bool down) {
                    if (uint16_t key = EvdevKeyForVirtualKey(code))
                      expected.events[kKeyboardPart].push_back({EV_KEY, key, down ? 1 : 0});
                  }});
  replay.Run(trace);
  const std::string text = out.str();
  // Those of the plug alone: the end of a replay sends the default mode too.
  for (size_t at = 0; (at = text.find("\"t\":0.2,\"kind\":\"usb\"", at)) != std::string::npos; ++at)
    ++expected.usbRequests;
  return expected;
}

// A catalogued tablet on uhid, its kernel requests answered by a thread of its own.
class ServedTablet {
 public:
  ServedTablet(uint16_t product, const Locations& locations) {
    std::string error;
    std::optional<VirtualTablet> tablet = VirtualTablet::Load(locations, 0x1234, product, error);
    if (!tablet) {
      ADD_FAILURE() << error;
      return;
    }
    tablet_.emplace(std::move(*tablet));
    if (!device_.Create(tablet_->Identity(), tablet_->Descriptor(), error)) {
      ADD_FAILURE() << error;
      return;
    }
    server_ = std::thread([this] {
      while (!stop_) {
        pollfd p{device_.Fd(), POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        for (UhidDevice::Event e = device_.ReadEvent(); e.kind != UhidDevice::Event::Kind::None;
             e = device_.ReadEvent())
          if (e.kind == UhidDevice::Event::Kind::SetReport)
            ++featureReports_;
          else if (e.kind == UhidDevice::Event::Kind::Open)
            ++opens_;
      }
    });
  }
  ~ServedTablet() { Unplug(); }
  void Unplug() {
    stop_ = true;
    if (server_.joinable()) server_.join();
    device_.Destroy();
  }
  size_t FeatureReports() const { return featureReports_; }
  // Whether a driver opened it (the kernel's own input nodes are opened only by readers).
  bool Opened() const { return opens_ > 0; }
  bool Send(TraceCommand::ReportKind kind, std::span<const uint8_t> bytes) {
    std::optional<VirtualTablet::Report> report = tablet_ ? tablet_->ReportOf(kind, bytes) : std::nullopt;
    return report && device_.Input(*report);
  }
  bool SendRaw(std::span<const uint8_t> report) { return device_.Input(report); }
  // The report lines of a trace, as far apart as the trace has them, each one handled by the
  // program with this pid before the next goes (the agent takes every report waiting at a
  // wake-up as one, so a slow guest would merge them).
  void Play(const Trace& trace, pid_t handler) {
    const auto start = std::chrono::steady_clock::now();
    double first = -1;
    for (const TraceCommand& c : trace.commands) {
      if (c.kind != TraceCommand::Kind::Report) continue;
      if (first < 0) first = c.time;
      std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(c.time - first)));
      EXPECT_TRUE(Send(c.report, c.bytes)) << "line " << c.line;
      EXPECT_TRUE(WaitIdle(handler)) << "line " << c.line;
    }
  }

 private:
  std::optional<VirtualTablet> tablet_;
  UhidDevice device_;
  std::thread server_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> featureReports_{0};
  std::atomic<size_t> opens_{0};
};

// The suite's virtual devices, read by kind; keyboard parts of both programs merged in time.
class SuiteDevices {
 public:
  SuiteDevices() {
    auto add = [this](const char* name, Kind kind) {
      for (const std::string& path : NodesNamed(name)) readers_[kind].push_back(std::make_unique<Reader>(path));
    };
    add(kPen, kTablet);
    add(kMouse, kMousePart);
    add(kKeys, kKeyboardPart);
    add(kKeyboard, kKeyboardPart);
  }
  std::vector<Ev> Events(Kind kind) {
    std::vector<input_event> all;
    for (auto& r : readers_[kind]) {
      r->Drain();
      all.insert(all.end(), r->Events().begin(), r->Events().end());
    }
    std::stable_sort(all.begin(), all.end(), [](const input_event& a, const input_event& b) {
      return a.input_event_sec != b.input_event_sec ? a.input_event_sec < b.input_event_sec
                                                    : a.input_event_usec < b.input_event_usec;
    });
    std::vector<Ev> out;
    for (const input_event& e : all) out.push_back({e.type, e.code, e.value});
    return out;
  }
  bool AnyHeld(Kind kind) const {
    for (const auto& r : readers_[kind])
      if (r->AnyKeyHeld()) return true;
    return false;
  }
  size_t Count(Kind kind) const { return readers_[kind].size(); }
  // What readers get of what the program writes: the kernel's input core drops a key or an
  // axis event that repeats the device's state (as it stands now), and a relative move of nothing.
  std::vector<Ev> Passed(Kind kind, const std::vector<Ev>& written) const {
    std::map<std::pair<uint16_t, uint16_t>, int32_t> state;
    std::vector<Ev> passed;
    for (const Ev& e : written) {
      if (e.type == EV_REL && e.value == 0) continue;
      if (e.type == EV_KEY || e.type == EV_ABS) {
        auto [it, added] = state.try_emplace({e.type, e.code}, Now(kind, e.type, e.code));
        if (it->second == e.value) continue;
        it->second = e.value;
      }
      passed.push_back(e);
    }
    return passed;
  }
  int32_t Now(Kind kind, uint16_t type, uint16_t code) const {
    if (readers_[kind].empty()) return 0;
    if (type == EV_KEY) return readers_[kind].front()->KeyHeld(code) ? 1 : 0;
    input_absinfo info{};
    return readers_[kind].front()->Abs(code, info) ? info.value : 0;
  }
  // Of every kind, what readers will get; asked before anything is played.
  Expected Passed(const Expected& written) const {
    Expected passed;
    for (int k = 0; k < kKinds; ++k) passed.events[k] = Passed(static_cast<Kind>(k), written.events[k]);
    return passed;
  }
  // Waits until every kind has at least what is expected, then compares.
  void ExpectEvents(const Expected& expected) {
    WaitFor([&] {
      for (int k = 0; k < kKinds; ++k)
        if (Events(static_cast<Kind>(k)).size() < expected.events[k].size()) return false;
      return true;
    });
    const char* names[kKinds] = {"pen", "mouse", "keyboard"};
    for (int k = 0; k < kKinds; ++k)
      EXPECT_EQ(Events(static_cast<Kind>(k)), expected.events[k]) << "on the virtual " << names[k];
  }

 private:
  std::vector<std::unique_ptr<Reader>> readers_[kKinds];
};

class RealKernel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (::access("/dev/uhid", W_OK) != 0 || ::geteuid() != 0) return;
    std::string error;
    ASSERT_TRUE(InstallUser(user_, error)) << error;
    root_ = new TestFolder();
    const std::vector<std::string> env = OffscreenSession(*root_, user_);
    ASSERT_FALSE(env.empty());
    const std::string bus = root_->File("bus");
    env_ = new std::vector<std::string>(env);
    busDaemon_ = StartSessionBus(bus, env, user_, root_->File("dbus.log")).release();
    ASSERT_NE(busDaemon_, nullptr) << ReadText(root_->File("dbus.log"));
    StartAgent();
    ASSERT_TRUE(WaitFor([] { return NodesNamed(kPen).size() == 1 && NodesNamed(kKeyboard).size() == 1; }))
        << ReadText(root_->File("agent.log"));
    host_ = new Child({SUITE_BIN_DIR "/T_ActionHost", "--root", root_->Path()}, env, user_, root_->File("host.log"));
    ASSERT_TRUE(WaitFor([] { return NodesNamed(kKeyboard).size() == 2; })) << ReadText(root_->File("host.log"));
    // The catalogued tablet of most tests, set up by the agent once it has found it.
    locations_ = new Locations(Locations::UnderRoot(root_->Path()));
    slate10_ = new ServedTablet(0x0010, *locations_);
    plugRequests_ = Expect(ParseTrace("display 0 0 1920 1080\n0.2 plug 0x1234 0x0010 0x100\n5 wake\n")).usbRequests;
    configured_ = WaitFor([&] { return slate10_->FeatureReports() >= plugRequests_; }) && WaitIdle(agent_->Pid());
  }
  static void TearDownTestSuite() {
    delete slate10_;
    delete host_;
    delete agent_;
    delete busDaemon_;
    delete locations_;
    delete env_;
    delete root_;
  }
  void SetUp() override {
    if (!root_) GTEST_SKIP() << "not in the real-kernel guest (scripts/vm.sh), or not as root";
  }
  static void StartAgent() {
    agent_ = new Child({SUITE_BIN_DIR "/T_PenBridge", "--root", root_->Path()}, *env_, user_, root_->File("agent.log"));
  }
  static std::string Logs() {
    return "agent:\n" + ReadText(root_->File("agent.log")) + "function manager:\n" + ReadText(root_->File("host.log"));
  }
  // The reports of a trace into the plugged tablet, and what they must give.
  static void PlayAndCompare(const std::string& traceFile) {
    PlayTextAndCompare(ReadText(SUITE_DATA_DIR "/traces/" + traceFile));
  }
  static void PlayTextAndCompare(const std::string& text, Kind mustMove = kTablet) {
    const Trace trace = ParseTrace(text);
    const Expected expected = Expect(trace);
    ASSERT_FALSE(expected.events[mustMove].empty()) << "the trace moves nothing it is meant to";
    SuiteDevices devices;
    ASSERT_GE(devices.Count(kTablet), 1u);
    const Expected passed = devices.Passed(expected);
    slate10_->Play(trace, agent_->Pid());
    devices.ExpectEvents(passed);
  }

  static inline TestFolder* root_ = nullptr;
  static inline std::vector<std::string>* env_ = nullptr;
  static inline Account user_;
  static inline Child* busDaemon_ = nullptr;
  static inline Child* agent_ = nullptr;
  static inline Child* host_ = nullptr;
  static inline Locations* locations_ = nullptr;
  static inline ServedTablet* slate10_ = nullptr;
  static inline bool configured_ = false;
  static inline size_t plugRequests_ = 0;
};

TEST_F(RealKernel, CataloguedTabletIsFoundThroughUdevAndHidraw) {
  // The agent, a plain user, found it through udev, opened its hidraw node and set its mode
  // with the feature reports the replay sends.
  EXPECT_TRUE(configured_) << Logs();
  EXPECT_GT(plugRequests_, 0u);
  EXPECT_EQ(slate10_->FeatureReports(), plugRequests_);
}

TEST_F(RealKernel, PenStrokeGivesTheReplaysEvents) { PlayAndCompare("pen_absolute.trace"); }

TEST_F(RealKernel, PenButtonsGiveTheReplaysEvents) { PlayAndCompare("eraser.trace"); }

TEST_F(RealKernel, TouchStripBoundToScrollingGivesTheReplaysWheel) {
  // The first strip scrolls (a pointer function); the second's zoom is forwarded.
  PlayTextAndCompare(ReadText(SUITE_DATA_DIR "/traces/touch_strip.trace"), kMousePart);
}

TEST_F(RealKernel, ForwardedFunctionGivesTheReplaysKeys) {
  // The function manager's keys follow its key table, as the replay's do.
  PlayTextAndCompare(ReadText(SUITE_DATA_DIR "/traces/board_office.trace"), kKeyboardPart);
}

TEST_F(RealKernel, UnplugMidStrokeAndHeldButtonLeavesNothingPressedAndReplugWorks) {
  SuiteDevices devices;
  const uint8_t near[] = {0x80, 0x10, 0x27, 0x10, 0x27, 0x00, 0x00};
  // Tip down with pressure and the first side button held.
  const uint8_t down[] = {0x83, 0x20, 0x27, 0x20, 0x27, 0x00, 0x02};
  const size_t setUp = Expect(ParseTrace("display 0 0 1920 1080\n0.2 plug 0x1234 0x0020 0x200\n5 wake\n")).usbRequests;
  ASSERT_GT(setUp, 0u);
  for (int round = 0; round < 2; ++round) {
    auto slate6 = std::make_unique<ServedTablet>(0x0020, *locations_);
    ASSERT_TRUE(WaitFor([&] { return slate6->FeatureReports() >= setUp; }) && WaitIdle(agent_->Pid()))
        << "round " << round << "\n"
        << Logs();
    ASSERT_TRUE(slate6->Send(TraceCommand::ReportKind::Pen, near));
    ASSERT_TRUE(WaitIdle(agent_->Pid()));
    ASSERT_TRUE(slate6->Send(TraceCommand::ReportKind::Pen, down));
    ASSERT_TRUE(WaitFor([&] { return devices.AnyHeld(kTablet) || devices.AnyHeld(kMousePart); }))
        << "round " << round << ": the tip never went down\n"
        << Logs();
    slate6->Unplug();
    EXPECT_TRUE(WaitFor([&] { return !devices.AnyHeld(kTablet) && !devices.AnyHeld(kMousePart); }))
        << "round " << round << ": still pressed after the unplug";
  }
}

TEST_F(RealKernel, KernelNodesAreSilentToOthersWhileTheAgentDrives) {
  const std::vector<std::string> nodes = NodesOf(0x1234, 0x0010);
  ASSERT_FALSE(nodes.empty()) << "the kernel made no input node of the standard pen collection";
  std::vector<std::unique_ptr<Reader>> others;
  for (const std::string& node : nodes) others.push_back(std::make_unique<Reader>(node));
  // Standard pen report (ID 10): in range, tip down, in the middle, some pressure. uhid hands
  // it to the kernel's driver before the write returns, so a reader has it by then or never.
  const uint8_t standard[] = {0x0A, 0x09, 0x00, 0x40, 0x00, 0x40, 0x00, 0x02};
  ASSERT_TRUE(slate10_->SendRaw(standard));
  for (auto& r : others) EXPECT_EQ(r->Drain(), 0u) << r->Path() << " gave events while grabbed";
  const uint8_t away[] = {0x0A, 0x00, 0x00, 0x40, 0x00, 0x40, 0x00, 0x00};
  ASSERT_TRUE(slate10_->SendRaw(away));
}

TEST_F(RealKernel, LibinputSeesATabletToolAndKeys) {
  const std::string out = root_->File("libinput.log");
  Child libinput({"/usr/bin/timeout", "-k", "5", "300", "/usr/bin/stdbuf", "-oL", "/usr/bin/libinput", "debug-events",
                  "--show-keycodes"},
                 {}, Account{}, out);
  ASSERT_TRUE(WaitFor([&] {
    const std::string text = ReadText(out);
    return text.find(kPen) != std::string::npos && text.find(kKeyboard) != std::string::npos;
  })) << ReadText(out);
  const Trace stroke = ParseTrace(ReadText(SUITE_DATA_DIR "/traces/pen_absolute.trace"));
  const Trace office = ParseTrace(ReadText(SUITE_DATA_DIR "/traces/board_office.trace"));
  slate10_->Play(stroke, agent_->Pid());
  slate10_->Play(office, agent_->Pid());
  const bool all = WaitFor([&] {
    const std::string text = ReadText(out);
    return text.find("proximity-out") != std::string::npos && text.find("KEYBOARD_KEY") != std::string::npos &&
           text.find("TABLET_TOOL_TIP") != std::string::npos;
  });
  const std::string text = ReadText(out);
  std::printf("libinput debug-events:\n%s\n", text.c_str());
  EXPECT_TRUE(all);
  for (const char* seen : {"TABLET_TOOL_PROXIMITY", "proximity-in", "proximity-out", "TABLET_TOOL_TIP", "down", "up",
                           "pressure", "KEYBOARD_KEY"})
    EXPECT_NE(text.find(seen), std::string::npos) << seen;
  // libinput's complaints about a device name it with "kernel bug", "client bug" or "bug:".
  for (const char* complaint : {"kernel bug", "client bug", "libinput bug", "bug:"})
    EXPECT_EQ(text.find(complaint), std::string::npos) << complaint;
}

TEST_F(RealKernel, RuleGivesTheInputGroupOurTabletsAndNothingMore) {
  auto accessOf = [](const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string("missing");
    group* g = ::getgrgid(st.st_gid);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", st.st_mode & 07777);
    return std::string(g ? g->gr_name : "?") + " " + mode;
  };
  auto hidrawOf = [](uint16_t vendor, uint16_t product) {
    char id[32];
    std::snprintf(id, sizeof id, "0003:%04X:%04X.", vendor, product);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/sys/class/hidraw", ec)) {
      const std::string target = std::filesystem::canonical(e.path() / "device", ec).filename().string();
      if (target.rfind(id, 0) == 0) return "/dev/" + e.path().filename().string();
    }
    return std::string();
  };
  const std::string ours = hidrawOf(0x1234, 0x0010);
  ASSERT_FALSE(ours.empty());
  EXPECT_EQ(accessOf(ours), "input 0660");
  EXPECT_EQ(accessOf("/dev/uinput"), "input 0660");
  // Any other HID device stays the administrator's.
  UhidDevice other;
  std::string error;
  const std::vector<uint8_t> keyboard =
      VirtualTablet::ParseHexText("05 01 09 06 A1 01 05 07 19 E0 29 E7 15 00 25 01 75 01 95 08 81 02 C0");
  ASSERT_TRUE(other.Create({"Some keyboard", 0x03, 0x5678, 0x0001, 0x0100}, keyboard, error)) << error;
  std::string theirs;
  ASSERT_TRUE(WaitFor([&] { return !(theirs = hidrawOf(0x5678, 0x0001)).empty(); }));
  ASSERT_EQ(std::system("udevadm settle"), 0);
  const std::string access = accessOf(theirs);
  EXPECT_TRUE(access.find("input") == std::string::npos && access.substr(access.size() - 2) == "00") << access;
}

struct KernelTabletCase {
  const char* name;
  uint16_t product;
  bool pad;
};

std::vector<uint8_t> PenReport(uint8_t bits, uint16_t x, uint16_t y, uint16_t pressure, int8_t tiltX = 0,
                               int8_t tiltY = 0) {
  return {0x01,
          bits,
          static_cast<uint8_t>(x),
          static_cast<uint8_t>(x >> 8),
          static_cast<uint8_t>(y),
          static_cast<uint8_t>(y >> 8),
          static_cast<uint8_t>(pressure),
          static_cast<uint8_t>(pressure >> 8),
          static_cast<uint8_t>(tiltX),
          static_cast<uint8_t>(tiltY)};
}
constexpr uint8_t kTip = 0x01, kBarrel = 0x02, kInvert = 0x08, kInRange = 0x20;

bool Has(const std::vector<Ev>& events, Ev e) { return std::find(events.begin(), events.end(), e) != events.end(); }
// The last value of an axis, or -1.
int32_t Last(const std::vector<Ev>& events, uint16_t code) {
  int32_t value = -1;
  for (const Ev& e : events)
    if (e.type == EV_ABS && e.code == code) value = e.value;
  return value;
}

// What the suite's devices give of one kind from one step on, up to where the step is seen done.
class Steps {
 public:
  explicit Steps(SuiteDevices& devices) : devices_(devices) {}
  std::vector<Ev> Until(Kind kind, const std::function<bool(const std::vector<Ev>&)>& done) {
    std::vector<Ev> step;
    WaitFor([&] {
      const std::vector<Ev> all = devices_.Events(kind);
      step.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(from_[kind], all.size())), all.end());
      return done(step);
    });
    from_[kind] += step.size();
    return step;
  }

 private:
  SuiteDevices& devices_;
  size_t from_[kKinds] = {};
};

TEST_F(RealKernel, KernelTabletsAreFoundGrabbedDescribedAndDriveTheSuite) {
  const KernelTabletCase cases[] = {{"Made-up pen tablet", 0x7A02, false}, {"Made-up pen display", 0x7A01, true}};
  for (const KernelTabletCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(agent_->Running()) << Logs();
    SuiteDevices devices;
    ASSERT_EQ(devices.Count(kTablet), 1u);
    Steps steps(devices);
    std::string descriptorText = kStandardPen;
    if (c.pad) descriptorText += kPadAndTouch;
    UhidDevice device;
    std::string error;
    ASSERT_TRUE(device.Create({c.name, 0x03, kMadeUpVendor, c.product, 0x0100},
                              VirtualTablet::ParseHexText(descriptorText), error))
        << error;
    auto send = [&](const std::vector<uint8_t>& report) {
      // Each taken by the agent before the next goes, so that no two make one frame.
      return device.Input(report) && WaitIdle(agent_->Pid());
    };

    // Found through udev: the documents are made in the user's folder, a board only with a pad.
    const int32_t id = Locations::DeviceId(kMadeUpVendor, c.product);
    const std::string user = locations_->UserDeviceFolder(id);
    ASSERT_TRUE(WaitFor([&] {
      return std::filesystem::exists(Locations::FileIn(user, "Mapping.xml")) &&
             std::filesystem::exists(locations_->GeneratedDeviceUIPath(id));
    })) << Logs();
    ASSERT_TRUE(WaitIdle(agent_->Pid()));
    EXPECT_TRUE(std::filesystem::exists(Locations::FileIn(user, "Pen.xml")));
    EXPECT_EQ(std::filesystem::exists(Locations::FileIn(user, "Board.xml")), c.pad);
    // Named as the device, not as one of the nodes its driver made (" Stylus", " Keyboard").
    const auto description = PlistValue::ReadFile(locations_->GeneratedDeviceUIPath(id));
    ASSERT_TRUE(description && description->Find("DeviceName"));
    EXPECT_EQ(description->Find("DeviceName")->StringValue(), c.name);

    // Grabbed: the kernel's own nodes of the tablet say nothing to other readers.
    const std::vector<std::string> nodes = NodesOf(kMadeUpVendor, c.product);
    ASSERT_GE(nodes.size(), c.pad ? 3u : 1u);
    std::vector<std::unique_ptr<Reader>> others;
    for (const std::string& node : nodes) others.push_back(std::make_unique<Reader>(node));
    Reader pen(NodesNamed(kPen).front());
    input_absinfo x{}, y{}, pressure{};
    ASSERT_TRUE(pen.Abs(ABS_X, x) && pen.Abs(ABS_Y, y) && pen.Abs(ABS_PRESSURE, pressure));

    // Near the middle, the tip down at half pressure, moved to a quarter of each side, up,
    // the barrel button, away: the tablet's whole area is the whole display. The pen moves a
    // little at every report, as a hand does: the agent takes a press only with a move.
    ASSERT_TRUE(send(PenReport(kInRange, 16000, 10000, 0)));
    std::vector<Ev> got = steps.Until(kTablet, [](auto& e) { return Has(e, {EV_KEY, BTN_TOOL_PEN, 1}); });
    ASSERT_TRUE(Has(got, {EV_KEY, BTN_TOOL_PEN, 1})) << ::testing::PrintToString(got) << Logs();
    EXPECT_NEAR(Last(got, ABS_X), (x.minimum + x.maximum) / 2, 2);
    EXPECT_NEAR(Last(got, ABS_Y), (y.minimum + y.maximum) / 2, 2);
    ASSERT_TRUE(send(PenReport(kInRange | kTip, 16010, 10010, 2048, 20, -10)));
    got = steps.Until(kTablet, [](auto& e) { return Has(e, {EV_KEY, BTN_TOUCH, 1}); });
    ASSERT_TRUE(Has(got, {EV_KEY, BTN_TOUCH, 1})) << ::testing::PrintToString(got);
    EXPECT_NEAR(Last(got, ABS_PRESSURE), pressure.maximum / 2, pressure.maximum / 50 + 1);
    ASSERT_TRUE(send(PenReport(kInRange | kTip, 8000, 5000, 2048)));
    got = steps.Until(kTablet, [](auto& e) { return Last(e, ABS_Y) >= 0; });
    EXPECT_NEAR(Last(got, ABS_X), x.minimum + (x.maximum - x.minimum + 1) / 4, 2);
    EXPECT_NEAR(Last(got, ABS_Y), y.minimum + (y.maximum - y.minimum + 1) / 4, 2);
    ASSERT_TRUE(send(PenReport(kInRange, 8010, 5010, 0)));
    got = steps.Until(kTablet, [](auto& e) { return Has(e, {EV_KEY, BTN_TOUCH, 0}); });
    ASSERT_TRUE(Has(got, {EV_KEY, BTN_TOUCH, 0})) << ::testing::PrintToString(got);
    ASSERT_TRUE(send(PenReport(kInRange | kBarrel, 8020, 5020, 0)));
    ASSERT_TRUE(send(PenReport(kInRange, 8030, 5030, 0)));
    got = steps.Until(kTablet, [](auto& e) { return Has(e, {EV_KEY, BTN_STYLUS2, 0}); });
    EXPECT_TRUE(Has(got, {EV_KEY, BTN_STYLUS2, 1}) && Has(got, {EV_KEY, BTN_STYLUS2, 0}))
        << "the first barrel button clicks the right button: " << ::testing::PrintToString(got);
    ASSERT_TRUE(send(PenReport(0, 8030, 5030, 0)));
    got = steps.Until(kTablet, [](auto& e) { return Has(e, {EV_KEY, BTN_TOOL_PEN, 0}); });
    ASSERT_TRUE(Has(got, {EV_KEY, BTN_TOOL_PEN, 0})) << ::testing::PrintToString(got);
    // The other end of the pen comes near as the eraser.
    ASSERT_TRUE(send(PenReport(kInRange | kInvert, 8040, 5040, 0)));
    ASSERT_TRUE(send(PenReport(0, 8040, 5040, 0)));
    got = steps.Until(kTablet, [](auto& e) { return Has(e, {EV_KEY, BTN_TOOL_RUBBER, 0}); });
    EXPECT_TRUE(Has(got, {EV_KEY, BTN_TOOL_RUBBER, 1}) && Has(got, {EV_KEY, BTN_TOOL_RUBBER, 0}))
        << ::testing::PrintToString(got);

    if (c.pad) {
      // The generated board's global profile: its second button is Copy, which the function
      // manager presses as Ctrl+C; its fifth the recorded keystroke Command-Shift-Z, which the
      // agent presses itself with Command as Super.
      struct Binding {
        uint8_t bit;
        std::vector<Ev> keys;
      };
      const Binding bindings[] = {
          {0x02, {{EV_KEY, KEY_LEFTCTRL, 1}, {EV_KEY, KEY_C, 1}, {EV_KEY, KEY_C, 0}}},
          {0x10, {{EV_KEY, KEY_LEFTMETA, 1}, {EV_KEY, KEY_LEFTSHIFT, 1}, {EV_KEY, KEY_Z, 1}, {EV_KEY, KEY_Z, 0}}}};
      for (const Binding& b : bindings) {
        ASSERT_TRUE(send({0x02, b.bit, 0x00, 0x00, 0x00, 0x00}));
        ASSERT_TRUE(send({0x02, 0x00, 0x00, 0x00, 0x00, 0x00}));
        const Ev last = b.keys.back();
        got = steps.Until(kKeyboardPart, [&](auto& e) { return Has(e, last); });
        for (const Ev& key : b.keys) EXPECT_TRUE(Has(got, key)) << key << " of " << ::testing::PrintToString(got);
        EXPECT_TRUE(WaitFor([&] { return !devices.AnyHeld(kKeyboardPart); })) << "a key stays held";
      }
    }
    size_t leaked = 0;
    for (auto& r : others) leaked += r->Drain();
    EXPECT_EQ(leaked, 0u) << "the kernel's nodes gave events while the agent held them";
    device.Destroy();
    EXPECT_TRUE(WaitFor([&] { return !devices.AnyHeld(kTablet) && !devices.AnyHeld(kKeyboardPart); }));
  }
}

TEST_F(RealKernel, KernelNodesDeliverAgainOnceTheAgentStops) {
  const std::vector<std::string> nodes = NodesOf(0x1234, 0x0010);
  ASSERT_FALSE(nodes.empty());
  std::vector<std::unique_ptr<Reader>> others;
  for (const std::string& node : nodes) others.push_back(std::make_unique<Reader>(node));
  ASSERT_TRUE(agent_->Terminate()) << Logs();
  EXPECT_EQ(agent_->Status(), 0) << Logs();
  const uint8_t standard[] = {0x0A, 0x09, 0x00, 0x40, 0x00, 0x40, 0x00, 0x02};
  ASSERT_TRUE(slate10_->SendRaw(standard));
  size_t got = 0;
  for (auto& r : others) got += r->Drain();
  EXPECT_GT(got, 0u) << "the kernel's nodes stay silent after the agent's end";
}

}  // namespace
