// Weeks of tablets coming and going, compressed: thousands of plug and unplug cycles with
// reports and held buttons in between. Slots come back, whatever a tablet held goes with
// it, and nothing piles up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "AgentFixture.h"
#include "CTabletDevice.h"
#include "agent/DeviceItem.h"
#include "PlistValue.h"
#include "VirtualMouse.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of live heap bytes (its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define CHURN_HEAP_BYTES() __sanitizer_get_current_allocated_bytes()
#endif

namespace {

constexpr int kCycles = 10000;
constexpr int kLocationPool = 40;  // more places than slots, so the table fills up

// The button bindings of the shipped documents, shortened to their global profile and a few
// board controls so that an attach reads little, with modifiers on a pen button and click
// lock on a tablet-mouse button.
void WriteShortDocuments(const TestFolder& root) {
  for (int32_t id : {305397776, 305397792}) {
    for (const char* doc : {"Pen", "Board", "TMouse", "Mapping"}) {
      const std::string shipped =
          root.File("Applications/Tavrin/Borvale/Database/" + std::to_string(id) + "/User/" + doc + ".xml");
      auto file = PlistValue::ReadFile(shipped);
      if (!file) continue;
      PlistValue* body = file->Find(doc);
      ASSERT_NE(body, nullptr) << shipped;
      if (PlistValue* profiles = body->Find("Profile")) {
        PlistArray& list = *profiles->AsArray();
        list.resize(1);
        // A few board controls are enough to hold and scroll.
        PlistArray& buttons = *list[0].Find("Buttons")->AsArray();
        if (std::string(doc) == "Board")
          buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                       [](const PlistValue& b) { return b.Find("Index")->IntValue() > 2; }),
                        buttons.end());
        for (PlistValue& button : buttons) {
          const int64_t index = button.Find("Index")->IntValue();
          PlistDict& function = *button.Find("Function")->AsDict();
          if (std::string(doc) == "Pen" && index == 2) function["Param1"] = PlistValue("Shift,Command");
          if (std::string(doc) == "TMouse" && index == 4) {
            function["Group"] = PlistValue("Click");
            function["Name"] = PlistValue("ClickLock");
          }
        }
      }
      root.Write("home/.config/Tavrin/Borvale/Database/" + std::to_string(id) + "/User/" + doc + ".xml",
                 file->ToXml());
    }
  }
}

class ChurnTest : public AgentFixture {
 protected:
  // What the system has been told is down: mouse buttons, modifier flags and keys.
  void WatchPostedState() {
    events.SetObserver(
        [this](const PostedEvent& e) {
          switch (e.type) {
            case 1: buttonsDown.set(0); break;
            case 2: buttonsDown.reset(0); break;
            case 3: buttonsDown.set(1); break;
            case 4: buttonsDown.reset(1); break;
            case 25: buttonsDown.set(static_cast<size_t>(e.buttonNumber)); break;
            case 26: buttonsDown.reset(static_cast<size_t>(e.buttonNumber)); break;
            case 12: modifierFlags = e.flags; break;
            default: break;
          }
        },
        false);
    keys.SetObserver([this](uint16_t key, bool down) {
      if (down)
        keysDown.insert(key);
      else
        keysDown.erase(key);
    });
  }

  static uint32_t LocationAt(int i) { return 0x1000u + static_cast<uint32_t>(i) * 0x100u; }

  void PressAndMove(uint32_t location, bool hasTMouse, std::mt19937& random) {
    auto byte = [&random] { return static_cast<uint8_t>(random() & 0xFF); };
    switch (random() % 4) {
      case 0:  // pen in proximity with some of tip and barrel buttons, somewhere on the tablet
        Report(location, 0, {static_cast<uint8_t>(0x80 | (random() % 8)), byte(), byte(), byte(), byte(), byte(), 0});
        break;
      case 1:  // hard buttons and a soft button
        Report(location, 1, {byte(), 0, static_cast<uint8_t>(random() % 8), 0, 0, 0, 0});
        break;
      case 2:
        if (hasTMouse) Report(location, 2, {static_cast<uint8_t>(0x80 | (random() % 32)), byte(), byte(), byte(), byte(), 0, 0});
        break;
      default:  // a finger on a strip
        Report(location, 1, {0, 0, 0, byte(), 0, 0, 0});
        break;
    }
  }

  std::bitset<8> buttonsDown;
  uint32_t modifierFlags = 0;
  std::set<uint16_t> keysDown;
};

TEST_F(ChurnTest, ThousandsOfPlugsAndUnplugsLeaveNothingBehind) {
  WriteShortDocuments(root);
  WatchPostedState();
  Start();
  const size_t observers = notifications.ObserverCount();
  const size_t timers = clock.ActiveTimers();

  std::mt19937 random(20240611);
  std::map<uint32_t, uint16_t> plugged;  // location -> product
  std::set<uint32_t> attached;
  size_t heapAfterWarmUp = 0;
  int refused = 0, unplugsWhileHeld = 0, unplugsWithModifiers = 0;

  for (int cycle = 0; cycle < kCycles; ++cycle) {
    // Plug one more unless the pool is used up; the table holds 32, the rest wait unattached.
    if (plugged.size() < 33) {
      uint32_t location;
      do location = LocationAt(static_cast<int>(random() % kLocationPool));
      while (plugged.count(location));
      const uint16_t product = random() % 2 ? 0x0010 : 0x0020;
      const size_t before = static_cast<size_t>(AttachedCount());
      Plug(location, product, random() % 16 != 0);
      plugged[location] = product;
      if (before < g_TabletDevice.size()) {
        ASSERT_EQ(static_cast<size_t>(AttachedCount()), before + 1) << "a free slot was not reused, cycle " << cycle;
        attached.insert(location);
      } else {
        ASSERT_EQ(static_cast<size_t>(AttachedCount()), before) << "cycle " << cycle;
        ++refused;
      }
    }
    // Reports and presses on a few attached tablets; presses may stay down across the unplug.
    for (int n = 0; n < 3 && !attached.empty(); ++n) {
      auto it = attached.begin();
      std::advance(it, random() % attached.size());
      PressAndMove(*it, plugged[*it] == 0x0010, random);
    }
    // Unplug one, often while something is held, when above the phase's fill level or at
    // random; now and then everything goes at once. Fill levels: a few, half, more than fit.
    const size_t fill = std::array<size_t, 3>{3, 16, 33}[(cycle / 500) % 3];
    const bool all = cycle % 997 == 996;
    while (!plugged.empty() && (all || plugged.size() > fill || random() % 4 == 0)) {
      auto it = plugged.begin();
      std::advance(it, random() % plugged.size());
      const uint32_t location = it->first;
      const uint32_t id = (0x1234u << 16) | it->second;
      if (const DeviceItem* item = g_VirtualMouse->GetDevice(id, location)) {
        unplugsWhileHeld += item->GetTotalMouseButton() != 0;
        unplugsWithModifiers += item->GetTotalModifyKey() != 0;
      }
      usb.Unplug(location);
      plugged.erase(it);
      attached.erase(location);
      ASSERT_EQ(g_VirtualMouse->GetDevice(id, location), nullptr) << "cycle " << cycle;
      ASSERT_LT(FindTabletDataIndex(location), 0);
      if (!all) break;
    }
    if (plugged.empty()) {
      ASSERT_EQ(AttachedCount(), 0);
      ASSERT_EQ(g_VirtualMouse->GetAllMouseButton(), 0) << "cycle " << cycle;
      ASSERT_EQ(g_VirtualMouse->GetAllModifyKey(), 0u) << "cycle " << cycle;
      ASSERT_TRUE(buttonsDown.none()) << "cycle " << cycle;
      ASSERT_EQ(modifierFlags, 0u) << "cycle " << cycle;
      ASSERT_TRUE(keysDown.empty()) << "cycle " << cycle;
      ASSERT_EQ(usb.OpenQueues(), 0u) << "cycle " << cycle;
    }
    // What the fakes keep for tests is not the agent's memory.
    notifications.ClearPosted();
    usb.ClearRequests();
    keys.Clear();
    log.Clear();
    clock.AdvanceBy(0.25);
#ifdef CHURN_HEAP_BYTES
    if (cycle == kCycles / 10) heapAfterWarmUp = CHURN_HEAP_BYTES();
#endif
  }

  while (!plugged.empty()) {
    usb.Unplug(plugged.begin()->first);
    plugged.erase(plugged.begin());
  }
  // The queues of departed tablets are dropped on the next delivery.
  usb.Deliver(LocationAt(0), {});
  EXPECT_EQ(AttachedCount(), 0);
  EXPECT_EQ(usb.OpenQueues(), 0u);
  for (int i = 0; i < kLocationPool; ++i)
    for (uint32_t product : {0x0010u, 0x0020u})
      EXPECT_EQ(g_VirtualMouse->GetDevice((0x1234u << 16) | product, LocationAt(i)), nullptr);
  EXPECT_EQ(g_VirtualMouse->GetAllMouseButton(), 0);
  EXPECT_EQ(g_VirtualMouse->GetAllModifyKey(), 0u);
  EXPECT_TRUE(buttonsDown.none());
  EXPECT_EQ(modifierFlags, 0u);
  EXPECT_TRUE(keysDown.empty());
  EXPECT_EQ(notifications.ObserverCount(), observers);
  EXPECT_EQ(clock.ActiveTimers(), timers);
  EXPECT_GT(refused, 0) << "the table never filled up";
  EXPECT_GT(unplugsWhileHeld, kCycles / 20) << "too few tablets went away holding a button";
  EXPECT_GT(unplugsWithModifiers, kCycles / 100) << "too few tablets went away holding modifiers";
  std::printf("churn: %d refused plugs, %d unplugs holding a button, %d holding modifiers\n", refused,
              unplugsWhileHeld, unplugsWithModifiers);
#ifdef CHURN_HEAP_BYTES
  // Nothing held per departed tablet: the heap ends no bigger than after the first cycles.
  EXPECT_LT(CHURN_HEAP_BYTES(), heapAfterWarmUp + 256 * 1024);
#else
  (void)heapAfterWarmUp;
#endif
}

}  // namespace
