// A kernel tablet's puck on a real Linux kernel: run inside the guest of scripts/vm.sh (as root).
// A uhid device with a standard digitizer report descriptor, a stylus and a puck, is driven by
// the kernel's generic HID driver, which says the puck is near with BTN_TOOL_MOUSE on the pen
// node. The agent runs as a plain user of the input group with the shipped udev rule; what it
// makes of the puck is read back from its virtual mouse and pen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "GuestKit.h"
#include "Locations.h"
#include "PlistValue.h"
#include "TestFolder.h"
#include "UhidDevice.h"
#include "VirtualTablet.h"

namespace {

using namespace guest;

constexpr uint16_t kVendor = kMadeUpVendor;
constexpr uint16_t kProduct = 0x7A21;

// One report (ID 1): the stylus's tip, barrel and in range; the puck's in range; in a pointer
// collection of the puck, three buttons and a wheel; then x (0-32000 over 200 mm), y
// (0-20000 over 125 mm) and pressure (0-4095), shared by both tools.
constexpr const char* kPenAndPuck =
    "05 0D 09 01 A1 01 85 01"
    " 09 20 A1 00 09 42 09 44 09 32 15 00 25 01 75 01 95 03 81 02 95 05 81 03 C0"
    " 09 21 A1 00 09 32 95 01 81 02 95 07 81 03"
    " 05 01 09 01 A1 00 05 09 19 01 29 03 95 03 81 02 95 05 81 03"
    " 05 01 09 38 15 81 25 7F 75 08 95 01 81 06 C0 C0"
    " 05 01 09 30 65 11 55 0E 35 00 46 D0 07 15 00 26 00 7D 75 10 95 01 81 02"
    " 09 31 46 E2 04 26 20 4E 81 02 45 00 65 00 55 00"
    " 05 0D 09 30 26 FF 0F 75 10 95 01 81 02 C0";
constexpr uint8_t kPenInRange = 0x04, kPuckInRange = 0x01;
constexpr uint8_t kLeft = 0x01, kMiddle = 0x04;  // HID buttons 1 and 3

std::vector<uint8_t> Report(uint8_t pen, uint8_t puck, uint8_t buttons, int8_t wheel, uint16_t x, uint16_t y) {
  return {0x01,
          pen,
          puck,
          buttons,
          static_cast<uint8_t>(wheel),
          static_cast<uint8_t>(x),
          static_cast<uint8_t>(x >> 8),
          static_cast<uint8_t>(y),
          static_cast<uint8_t>(y >> 8),
          0,
          0};
}

// What a virtual device gave from one step on.
class Since {
 public:
  explicit Since(const std::string& path) : reader_(path) {}
  bool Open() const { return reader_.Open(); }
  // Waits until done holds for what came since the last call, and answers it.
  std::vector<Ev> Until(const std::function<bool(const std::vector<Ev>&)>& done) {
    std::vector<Ev> step;
    WaitFor([&] {
      reader_.Drain();
      step.clear();
      for (size_t i = from_; i < reader_.Events().size(); ++i) {
        const input_event& e = reader_.Events()[i];
        step.push_back({e.type, e.code, e.value});
      }
      return done(step);
    });
    from_ += step.size();
    return step;
  }
  bool AnyKeyHeld() const { return reader_.AnyKeyHeld(); }

 private:
  Reader reader_;
  size_t from_ = 0;
};

size_t Count(const std::vector<Ev>& events, uint16_t type, uint16_t code, int32_t value) {
  size_t n = 0;
  for (const Ev& e : events) n += e.type == type && e.code == code && e.value == value;
  return n;
}
int32_t Sum(const std::vector<Ev>& events, uint16_t type, uint16_t code) {
  int32_t sum = 0;
  for (const Ev& e : events)
    if (e.type == type && e.code == code) sum += e.value;
  return sum;
}

class KernelPuck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (::access("/dev/uhid", W_OK) != 0 || ::geteuid() != 0) return;
    std::string error;
    ASSERT_TRUE(InstallUser(user_, error)) << error;
    root_ = new TestFolder();
    const std::vector<std::string> env = OffscreenSession(*root_, user_);
    ASSERT_FALSE(env.empty());
    const std::string bus = root_->File("bus");
    busDaemon_ = StartSessionBus(bus, env, user_, root_->File("dbus.log")).release();
    ASSERT_NE(busDaemon_, nullptr) << ReadText(root_->File("dbus.log"));
    agent_ = new Child({SUITE_BIN_DIR "/T_PenBridge", "--root", root_->Path()}, env, user_, root_->File("agent.log"));
    ASSERT_TRUE(WaitFor([] { return NodesNamed(kPen).size() == 1 && NodesNamed(kMouse).size() == 1; }))
        << ReadText(root_->File("agent.log"));
    locations_ = new Locations(Locations::UnderRoot(root_->Path()));
  }
  static void TearDownTestSuite() {
    delete agent_;
    delete busDaemon_;
    delete locations_;
    delete root_;
    agent_ = busDaemon_ = nullptr;
    locations_ = nullptr;
    root_ = nullptr;
  }
  void SetUp() override {
    if (!root_) GTEST_SKIP() << "not in the real-kernel guest (scripts/vm.sh), or not as root";
  }
  static std::string Log() { return "agent:\n" + ReadText(root_->File("agent.log")); }

  static inline TestFolder* root_ = nullptr;
  static inline Account user_;
  static inline Child* busDaemon_ = nullptr;
  static inline Child* agent_ = nullptr;
  static inline Locations* locations_ = nullptr;
};

TEST_F(KernelPuck, TheGenericDriversPuckIsTheTabletMouse) {
  ASSERT_TRUE(agent_->Running()) << Log();
  Since mouse(NodesNamed(kMouse).front());
  Since pen(NodesNamed(kPen).front());
  ASSERT_TRUE(mouse.Open() && pen.Open());
  UhidDevice device;
  std::string error;
  ASSERT_TRUE(device.Create({"Made-up puck tablet", 0x03, kVendor, kProduct, 0x0100},
                            VirtualTablet::ParseHexText(kPenAndPuck), error))
      << error;
  // The kernel's node says it can have a puck near.
  ASSERT_TRUE(WaitFor([] { return !NodesOf(kVendor, kProduct).empty(); }));
  {
    const UniqueFd node(::open(NodesOf(kVendor, kProduct).front().c_str(), O_RDONLY | O_CLOEXEC));
    uint8_t keys[KEY_MAX / 8 + 1] = {};
    ASSERT_GE(::ioctl(node.Get(), EVIOCGBIT(EV_KEY, sizeof keys), keys), 0);
    ASSERT_TRUE(keys[BTN_TOOL_MOUSE / 8] & (1u << (BTN_TOOL_MOUSE % 8))) << "hid-input gave the puck no tool";
  }

  // Found: a tablet-mouse document of the kernel layout and a tab for it.
  const int32_t id = Locations::DeviceId(kVendor, kProduct);
  const std::string user = locations_->UserDeviceFolder(id);
  ASSERT_TRUE(WaitFor([&] {
    return std::filesystem::exists(Locations::FileIn(user, "TMouse.xml")) &&
           std::filesystem::exists(locations_->GeneratedDeviceUIPath(id));
  })) << Log();
  ASSERT_TRUE(WaitIdle(agent_->Pid()));
  const auto tmouse = PlistValue::ReadFile(Locations::FileIn(user, "TMouse.xml"));
  ASSERT_TRUE(tmouse && tmouse->Find("TMouse"));
  EXPECT_EQ(tmouse->Find("TMouse")->Find("RawDataType")->IntValue(), 1);
  const auto description = PlistValue::ReadFile(locations_->GeneratedDeviceUIPath(id));
  ASSERT_TRUE(description && description->Find("Menu"));
  bool tab = false;
  for (const PlistValue& t : *description->Find("Menu")->AsArray())
    tab = tab || t.Find("TabView")->StringValue() == "TMouseFunction";
  EXPECT_TRUE(tab);

  // Grabbed: other readers of the kernel's node get nothing.
  std::vector<std::unique_ptr<Reader>> others;
  for (const std::string& node : NodesOf(kVendor, kProduct)) others.push_back(std::make_unique<Reader>(node));
  auto send = [&](const std::vector<uint8_t>& report) { return device.Input(report) && WaitIdle(agent_->Pid()); };

  // Near in the middle, then a quarter of each side up and left: the whole area is the display.
  ASSERT_TRUE(send(Report(0, kPuckInRange, 0, 0, 16000, 10000)));
  ASSERT_TRUE(send(Report(0, kPuckInRange, 0, 0, 8000, 5000)));
  std::vector<Ev> got = mouse.Until([](auto& e) { return Sum(e, EV_REL, REL_Y) <= -260; });
  EXPECT_NEAR(Sum(got, EV_REL, REL_X), -480, 2) << ::testing::PrintToString(got) << Log();
  EXPECT_NEAR(Sum(got, EV_REL, REL_Y), -270, 2) << ::testing::PrintToString(got);

  // Its first button clicks the left button; its third (the kernel's BTN_MIDDLE, the tablet
  // mouse's second) the middle one.
  ASSERT_TRUE(send(Report(0, kPuckInRange, kLeft, 0, 8000, 5000)));
  ASSERT_TRUE(send(Report(0, kPuckInRange, 0, 0, 8000, 5000)));
  got = mouse.Until([](auto& e) { return Count(e, EV_KEY, BTN_LEFT, 0) > 0; });
  EXPECT_EQ(Count(got, EV_KEY, BTN_LEFT, 1), 1u) << ::testing::PrintToString(got);
  ASSERT_TRUE(send(Report(0, kPuckInRange, kMiddle, 0, 8000, 5000)));
  ASSERT_TRUE(send(Report(0, kPuckInRange, 0, 0, 8000, 5000)));
  got = mouse.Until([](auto& e) { return Count(e, EV_KEY, BTN_MIDDLE, 0) > 0; });
  EXPECT_EQ(Count(got, EV_KEY, BTN_MIDDLE, 1), 1u) << ::testing::PrintToString(got);

  // Two wheel steps up, sent together so that the agent may read them at once: both scroll.
  ASSERT_TRUE(device.Input(Report(0, kPuckInRange, 0, 1, 8000, 5000)));
  ASSERT_TRUE(send(Report(0, kPuckInRange, 0, 1, 8000, 5000)));
  got = mouse.Until([](auto& e) {
    size_t n = 0;
    for (const Ev& x : e) n += x.type == EV_REL && x.code == REL_WHEEL && x.value > 0;
    return n >= 2;
  });
  size_t up = 0;
  for (const Ev& e : got) up += e.type == EV_REL && e.code == REL_WHEEL && e.value > 0;
  EXPECT_EQ(up, 2u) << ::testing::PrintToString(got);
  ASSERT_TRUE(send(Report(0, kPuckInRange, 0, -1, 8000, 5000)));
  got = mouse.Until([](auto& e) {
    for (const Ev& x : e)
      if (x.type == EV_REL && x.code == REL_WHEEL && x.value < 0) return true;
    return false;
  });
  EXPECT_FALSE(got.empty()) << "a step down scrolls down";

  // The puck leaves and the pen comes: the pen is the pen again.
  ASSERT_TRUE(send(Report(0, 0, 0, 0, 8000, 5000)));
  ASSERT_TRUE(send(Report(kPenInRange, 0, 0, 0, 16000, 10000)));
  got = pen.Until([](auto& e) { return Count(e, EV_KEY, BTN_TOOL_PEN, 1) > 0; });
  EXPECT_EQ(Count(got, EV_KEY, BTN_TOOL_PEN, 1), 1u) << ::testing::PrintToString(got) << Log();
  ASSERT_TRUE(send(Report(0, 0, 0, 0, 16000, 10000)));
  got = pen.Until([](auto& e) { return Count(e, EV_KEY, BTN_TOOL_PEN, 0) > 0; });
  EXPECT_EQ(Count(got, EV_KEY, BTN_TOOL_PEN, 0), 1u) << ::testing::PrintToString(got);

  size_t leaked = 0;
  for (auto& r : others) leaked += r->Drain();
  EXPECT_EQ(leaked, 0u) << "the kernel's node gave events while the agent held it";
  device.Destroy();
  EXPECT_TRUE(WaitFor([&] { return !mouse.AnyKeyHeld() && !pen.AnyKeyHeld(); }));
}

}  // namespace
