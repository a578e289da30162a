#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <optional>

#include "DIController.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeEventPoster.h"
#include "FakeFrontApplication.h"
#include "FakeKeyPoster.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "FakeSystemEvents.h"
#include "FakeTabletTree.h"
#include "FakeUsbHost.h"
#include "FunctionViewFakes.h"
#include "QtCommandBar.h"
#include "QtMainWindow.h"
#include "SettingsApplication.h"
#include "TestFolder.h"
#include "XmlIndex.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

constexpr uint32_t kLocation = 0x100;
constexpr int kPenReport = 0;

// The settings window and the agent in one process: one notification centre, one virtual
// clock, one installation and per-user tree, a fake tablet on the fake USB host.
class PenTabWithAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetsApp();
    root.CopyShippedData();
    agent = std::make_unique<DIController>(agentPlatform);
    agent->awakeFromNib();
    settingsWindow.emplace(settingsPlatform, [] {});
    settingsWindow->Start();
    usb.Plug(UsbDeviceInfo{kLocation, 0x1234, 0x0010, 0x100}, FakeTabletTree::Build(2, 3, 4, 7));
    clock.AdvanceBy(0);  // the window shows an announced tablet on the next turn of the loop
  }
  void TearDown() override {
    settingsWindow.reset();
    agent.reset();
  }
  // In proximity at (x, 1500).
  void Pen(int x, uint8_t buttons) {
    const uint8_t bytes[7] = {static_cast<uint8_t>(0x80 | buttons), static_cast<uint8_t>(x & 0xFF),
                              static_cast<uint8_t>(x >> 8), 0xDC, 0x05, 0, 0};
    std::vector<HidValue> values;
    for (int i = 0; i < 7; ++i) values.push_back({FakeTabletTree::Cookie(kPenReport, i + 1), bytes[i]});
    usb.Deliver(kLocation, values);
  }

  TestFolder root;
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter center;
  FakeUsbHost usb;
  FakeEventPoster events;
  FakeKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;
  FakePreferences preferences{{"en"}};
  AgentPlatform agentPlatform{clock, log, center, usb, events, keys, displays, front, system,
                              Locations::UnderRoot(root.Path())};
  settings::SettingsPlatform settingsPlatform{clock, log, center, preferences, displays,
                                              Locations::UnderRoot(root.Path())};
  std::unique_ptr<DIController> agent;
  std::optional<settings::SettingsApplication> settingsWindow;
};

TEST_F(PenTabWithAgentTest, PenButtonTwoBoundToCopyInThePenTabIsForwardedByTheAgentAfterApply) {
  settings::QtMainWindow& window = settingsWindow->Window();
  settings::PenFuncView& pen = settingsWindow->PenFunction();
  ASSERT_GE(window.Tabs()->indexOf(&pen), 0) << "the attached tablet's tabs include the pen tab";
  window.Tabs()->setCurrentWidget(&pen);

  pen.AppList()->setCurrentIndex(0);  // the global profile
  emit pen.AppList()->activated(0);
  pen.SelectRow(1);  // pen button 2
  QAction* copy = FindAction(pen.FuncList()->menu(), XmlIndex::FunctionXmlToIndex("Office", "Copy"));
  ASSERT_NE(copy, nullptr);
  copy->trigger();
  QTest::mouseClick(pen.CommandBar().ApplyButton(), Qt::LeftButton);
  clock.AdvanceBy(0);  // the agent's reload runs on a zero-delay timer

  Pen(2000, 0);
  center.ClearPosted();
  Pen(2010, 2);  // button 2 goes down as the pen moves
  std::vector<PlistDict> forwarded;
  for (const auto& posted : center.PostedNotifications())
    if (posted.name == "Tavrin_Borvale_Func_Action") forwarded.push_back(posted.userInfo);
  ASSERT_EQ(forwarded.size(), 1u);
  const PlistDict expected{{"Group", "Office"}, {"Name", "Copy"}, {"Param1", ""}, {"Param2", ""}};
  EXPECT_EQ(forwarded[0], (PlistDict{{"Function", expected}}));
}

}  // namespace
