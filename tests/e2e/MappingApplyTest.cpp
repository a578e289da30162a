#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "DBusNotificationCenter.h"
#include "DIController.h"
#include "EventLoopWait.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeEventPoster.h"
#include "FakeFrontApplication.h"
#include "FakeKeyPoster.h"
#include "FakeLog.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "MappingView.h"
#include "MappingXmlManager.h"
#include "QtClock.h"
#include "QtCommandBar.h"
#include "QtFdWatcher.h"
#include "SettingsGlobals.h"
#include "TestFolder.h"
#include "Trace.h"
#include "TracePlayer.h"
#include "UIXml.h"
#include "platform/PrivateBus.h"

namespace {

constexpr int32_t kTablet = 305397776;  // 50800 x 31750

// The agent on the fake USB bus and event service, and the mapping tab, each on its own
// connection to a private session bus, over a copy of the shipped installation. The agent's
// time is virtual; the bus runs on the event loop.
TEST(MappingApply, TheAgentReloadsTheDeviceAndMapsTheNextPenReportIntoTheNewArea) {
  EnsureApp();
  PrivateBus bus;
  ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
  TestFolder root;
  root.CopyShippedData();
  root.Write("Applications/Tavrin/Borvale/Debug.xml",
             PlistText("<dict><key>InterfaceDebugLevel</key><integer>8</integer>"
                       "<key>UIDebugLevel</key><integer>0</integer></dict>"));
  const std::string address = bus.Address().toStdString();
  QtClock busClock;
  QtFdWatcher watcher;

  // The agent: the tablet is plugged, then the pen rests at the centre of the surface before
  // and (one unit further) after the settings change.
  std::string error;
  std::optional<Trace> trace = Trace::Parse(
      "display 0 0 1920 1080\n"
      "0.000 plug 0x1234 0x0010 0x100\n"
      "1.000 pen 0x100 80 38 63 03 3e 00 00\n"
      "3.000 pen 0x100 80 39 63 03 3e 00 00\n",
      error);
  ASSERT_TRUE(trace) << error;
  FakeLog agentLog;
  FakeClock agentClock;
  DBusNotificationCenter agentBus(agentLog, busClock, watcher, address);
  FakeUsbHost usb;
  FakeEventPoster events;
  FakeKeyPoster keys;
  FakeDisplays agentDisplays;
  FakeFrontApplication front;
  FakeSystemEvents system;
  TracePlayer player(*trace, {agentClock, usb, front, system, agentDisplays, agentBus, {}, {}});
  player.SetUp();
  AgentPlatform platform{agentClock,    agentLog, agentBus, usb,    events,
                         keys,          agentDisplays, front, system, Locations::UnderRoot(root.Path())};
  DIController agent(platform);
  agent.awakeFromNib();
  player.Start({});
  agentClock.AdvanceTo(1.0);
  ASSERT_FALSE(events.Events().empty());
  EXPECT_EQ(events.Events().back().x, 960);
  EXPECT_EQ(events.Events().back().y, 540);
  ASSERT_TRUE(WaitUntil([&] { return agentBus.Listening(); }));

  // The mapping tab on the per-user document the agent made at the plug.
  FakeLog settingsLog;
  FakeClock settingsClock;
  DBusNotificationCenter settingsBus(settingsLog, busClock, watcher, address);
  settings::g_PreMainWord = "Tavrin_Borvale";
  const Locations locations = Locations::UnderRoot(root.Path());
  MappingXmlManager manager;
  ASSERT_TRUE(manager.LoadMappingXml(locations.UserDeviceFolder(kTablet) + "/Mapping.xml"));
  ASSERT_TRUE(manager.LoadDefaultMappingXml(locations.ShippedDeviceFolder(kTablet) + "/Mapping.xml"));
  settings::UIXml description;
  ASSERT_TRUE(description.LoadXmlFile(locations.DeviceUIPath(kTablet)));
  FakeDisplays settingsDisplays;
  settingsDisplays.SetDisplays({{0, 0, 1920, 1080}});
  settings::MappingView view(settingsDisplays, settingsClock, settingsLog, settingsBus, [] {});
  view.resize(900, 640);
  view.show();
  view.DeviceChange(kTablet, &description, &manager);
  view.ScreenArea()->setCurrentIndex(1);
  view.OnScreenAreaModeChange();
  const char* edges[] = {"100", "1100", "200", "700"};
  for (int i = 0; i < 4; ++i) view.ScreenRegionFields()[i]->setText(edges[i]);
  view.ScreenSet()->click();
  view.CommandBar().ApplyButton()->click();

  // The request crosses the bus; the agent reloads on its next turn.
  ASSERT_TRUE(WaitUntil([&] { return agentLog.Contains("Reload Device deviceid=305397776 "); }));
  agentClock.AdvanceBy(0.01);
  EXPECT_TRUE(agentLog.Contains("Reload Device Xml vid=0x1234 pid=0x10 "));
  events.Clear();
  agentClock.AdvanceTo(3.0);
  ASSERT_FALSE(events.Events().empty());
  // The centre of the surface is the centre of the new area.
  EXPECT_EQ(events.Events().back().x, 600);
  EXPECT_EQ(events.Events().back().y, 450);
  player.Stop();
}

}  // namespace
