#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DIController.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeEventPoster.h"
#include "FakeFrontApplication.h"
#include "FakeKeyPoster.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "TestFolder.h"
#include "Trace.h"
#include "TracePlayer.h"

namespace {

// The agent on the fake platform with a player for one trace; the clock starts at 10 s so
// that the trace's times are seen to count from Start().
class TracePlayerTest : public ::testing::Test {
 protected:
  void Load(const std::string& text) {
    std::string error;
    auto trace = Trace::Parse(text, error);
    ASSERT_TRUE(trace) << error;
    root.CopyShippedData();
    clock.AdvanceTo(10);
    player = std::make_unique<TracePlayer>(
        *trace, TracePlayer::Targets{clock, usb, front, system, displays, notifications,
                                     [this](float x, float y) { pointers.push_back({x, y}); },
                                     [this](const std::string& t) { clipboard.push_back(t); }});
    player->SetUp();
    agent = std::make_unique<DIController>(platform);
    agent->awakeFromNib();
  }
  void TearDown() override {
    player.reset();
    agent.reset();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& p : notifications.PostedNotifications()) out.push_back(p.name);
    return out;
  }

  TestFolder root;
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter notifications;
  FakeUsbHost usb;
  FakeEventPoster events;
  FakeKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;
  AgentPlatform platform{clock,    log,   notifications, usb, events, keys, displays, front, system,
                         Locations::UnderRoot(root.Path())};
  std::vector<CGPointF> pointers;
  std::vector<std::string> clipboard;
  std::unique_ptr<DIController> agent;
  std::unique_ptr<TracePlayer> player;
};

// Board button 2 of the shipped 0x0010 tablet is bound to Office/Copy.
const char* kPressTrace =
    "0.500 plug 0x1234 0x0010 0x100\n"
    "1.000 board 0x100 02 00 00 00 00 00 00\n"
    "1.100 board 0x100 00 00 00 00 00 00 00\n";

TEST_F(TracePlayerTest, PlaysEachCommandAtItsTimeAfterStart) {
  Load(kPressTrace);
  int finished = 0;
  player->Start([&] { ++finished; });

  clock.AdvanceTo(10.49);
  EXPECT_TRUE(Names().empty());
  clock.AdvanceTo(10.5);
  EXPECT_EQ(Names(), std::vector<std::string>{"Tavrin_Borvale_T_Interface_AddDevice"});
  clock.AdvanceTo(10.99);
  EXPECT_EQ(Names().size(), 1u);
  clock.AdvanceTo(11.0);
  ASSERT_EQ(Names().size(), 2u);
  EXPECT_EQ(Names()[1], "Tavrin_Borvale_Func_Action");
  const PlistDict* function = plist::DictAt(notifications.PostedNotifications()[1].userInfo, "Function");
  ASSERT_NE(function, nullptr);
  std::string name;
  EXPECT_TRUE(plist::ReadString(*function, "Name", name));
  EXPECT_EQ(name, "Copy");
  EXPECT_EQ(finished, 0);
  clock.AdvanceTo(11.15);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(player->Finished());
  clock.AdvanceTo(20);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(TracePlayerTest, ALateWakeUpPlaysEverythingDueInOrder) {
  Load(kPressTrace);
  player->Start();
  clock.AdvanceTo(15);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Tavrin_Borvale_T_Interface_AddDevice", "Tavrin_Borvale_Func_Action"}));
  EXPECT_EQ(player->Played(), 3u);
}

TEST_F(TracePlayerTest, ReportsOfOneDeviceAtOneTimeArriveInOneWakeUp) {
  // Press and release in one wake-up: the queue is drained before the buffer is read, so
  // only the release is seen and nothing is forwarded.
  Load("0 plug 0x1234 0x0010 0x100\n"
       "1 board 0x100 02 00 00 00 00 00 00\n"
       "1 board 0x100 00 00 00 00 00 00 00\n");
  player->Start();
  clock.AdvanceTo(12);
  EXPECT_EQ(Names(), std::vector<std::string>{"Tavrin_Borvale_T_Interface_AddDevice"});
}

TEST_F(TracePlayerTest, SetUpLinesAndDesktopCommandsReachTheirTargets) {
  Load("display 0 0 1280 800\n"
       "display 1280 0 1024 768\n"
       "front com.example.Sketch 'SKTC'\n"
       "0.1 pointer 5 6\n"
       "0.2 front none\n"
       "0.3 displays 0 0 800 600\n"
       "0.4 notify T_NivoCenter_GetAllDevices\n"
       "0.5 clipboard some text\n"
       "0.6 wake\n");
  ASSERT_EQ(displays.ActiveDisplays().size(), 1u + 1u);
  EXPECT_EQ(displays.ActiveDisplays()[1].x, 1280);
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_EQ(pointers[0].x, 640);  // the main display's centre
  EXPECT_EQ(pointers[0].y, 400);
  std::string identifier;
  uint32_t creator = 0;
  EXPECT_TRUE(front.Current(identifier, creator));
  EXPECT_EQ(identifier, "com.example.Sketch");

  int wakes = 0;
  system.OnWake([&] { ++wakes; });
  player->Start();
  clock.AdvanceTo(10.55);
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[1].x, 5);
  EXPECT_FALSE(front.Current(identifier, creator));
  ASSERT_EQ(displays.ActiveDisplays().size(), 1u);
  EXPECT_EQ(displays.ActiveDisplays()[0].width, 800);
  EXPECT_EQ(Names(), std::vector<std::string>{"Tavrin_Borvale_T_NivoCenter_GetAllDevices"});
  EXPECT_EQ(clipboard, std::vector<std::string>{"some text"});
  EXPECT_EQ(wakes, 0);
  clock.AdvanceTo(10.65);
  EXPECT_EQ(wakes, 1);
}

TEST_F(TracePlayerTest, StopPlaysNothingMore) {
  Load(kPressTrace);
  player->Start();
  clock.AdvanceTo(10.5);
  player->Stop();
  clock.AdvanceTo(20);
  EXPECT_EQ(Names().size(), 1u);
  EXPECT_EQ(clock.ActiveTimers(), 1u);  // the agent's application timer only
}

}  // namespace
