#include <gtest/gtest.h>

#include <QDBusConnection>
#include <filesystem>
#include <optional>
#include <string>

#include "BusFlood.h"
#include "ChildProgram.h"
#include "DBusNotificationCenter.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "EventLoopWait.h"
#include "FakeLog.h"
#include "TestFolder.h"
#include "platform/PrivateBus.h"

namespace {

// The settings window and the agent on a trace, as two processes on a private session bus,
// over a copy of the shipped installation with the diagnostics of both turned on.
class SettingsWindowProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    root.CopyShippedData();
    root.Write("Applications/Tavrin/Borvale/Debug.xml",
               PlistText("<dict><key>InterfaceDebugLevel</key><integer>8</integer>"
                         "<key>UIDebugLevel</key><integer>1</integer></dict>"));
    // Only posts: the settings window is asked again until it answers.
    listener.emplace(log, clock, watcher, bus.Address().toStdString());
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The instance lock lies in the runtime folder: one of our own, private as the system's.
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.Path()));
  }

  ChildProgram Settings() {
    return ChildProgram(QStringLiteral(SUITE_BIN_DIR "/T_NivoCenter"),
                        {QStringLiteral("--root"), QString::fromStdString(root.Path())}, environment);
  }

  // Started, and its subscriptions are live: it has heard a device list from this program,
  // which is not the agent, and refused it.
  void StartSettings(ChildProgram& settings) {
    ASSERT_TRUE(settings.Start());
    ASSERT_TRUE(WaitUntil([&] { return settings.Said("T_NivoCenter: started as Tavrin_Borvale"); }))
        << settings.Output();
    ASSERT_TRUE(WaitUntil([&] {
      listener->Post("Tavrin_Borvale_T_Interface_Reply_DeviceInfo", {{"DeviceArray", PlistValue(PlistArray{})}});
      return WaitUntil([&] { return settings.Said("Notifications: not heard from"); }, 2000);
    })) << settings.Output();
    EXPECT_FALSE(settings.Said("device list:")) << settings.Output();
  }

  PrivateBus bus;
  FakeLog log;
  QtClock clock;
  QtFdWatcher watcher;
  std::optional<DBusNotificationCenter> listener;
  TestFolder root;
  TestFolder runtime;
  QProcessEnvironment environment;
};

TEST_F(SettingsWindowProcessTest, TheAgentsTabletAppearsAndABoardButtonBringsTheBoardTabForward) {
  ChildProgram settings = Settings();
  StartSettings(settings);
  EXPECT_TRUE(settings.Said("device pop-up: [No Device (0)]")) << settings.Output();

  // In front: the settings window, whose shipped board profile binds every button to
  // "PostButtonMessage". The agent takes the front application at its first once-a-second
  // check, so board hard button 2 goes down half a second after it.
  const std::string trace = root.Write("push.trace",
                                       "display 0 0 1920 1080\n"
                                       "front com.company.T_NivoCenter 'NIVO'\n"
                                       "0.000 plug 0x1234 0x0010 0x100\n"
                                       "1.500 board 0x100 02 00 00 00 00 00 00\n"
                                       "1.600 board 0x100 00 00 00 00 00 00 00\n");
  QProcessEnvironment agentEnvironment = environment;
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--trace"),
                      QString::fromStdString(trace)},
                     agentEnvironment);
  ASSERT_TRUE(agent.Start());

  ASSERT_TRUE(WaitUntil([&] { return settings.Said("device pop-up: [Borvale Slate 10 (305397776)]"); })) << settings.Output();
  // The board tab shows the pushed button's function: the only row selected since the tablet came.
  ASSERT_TRUE(WaitUntil([&] {
    return settings.SaidInOrder(
        {"add device 305397776", "ButtonPush 2 BoardHardButton", "tabe view change BoardFunction", "ButtonUIRefresh"});
  })) << settings.Output() << agent.Output();

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  ASSERT_TRUE(settings.Terminate(kTimeoutMs)) << settings.Output();
  EXPECT_TRUE(settings.ExitedNormally());
  EXPECT_EQ(settings.ExitCode(), 0);
  EXPECT_TRUE(settings.Said("T_NivoCenter: stopped")) << settings.Output();
}

TEST_F(SettingsWindowProcessTest, SpoofedAnnouncementsChangeNothingAndTheAgentsAreHeard) {
  ChildProgram settings = Settings();
  StartSettings(settings);
  // From another connection of this program: 3,000 attaches of the second catalogued model,
  // then three device lists of 7,000 IDs.
  const std::string address = bus.Address().toStdString();
  ASSERT_TRUE(Flood(address, "Tavrin_Borvale_T_Interface_AddDevice", 3000, 0, 0, 305397792, "DeviceID"));
  RawPeer peer(address);
  auto many = [](sd_bus_message* m) {
    bool ok = sd_bus_message_open_container(m, 'e', "sv") >= 0 && sd_bus_message_append(m, "s", "DeviceArray") >= 0 &&
              sd_bus_message_open_container(m, 'v', "ai") >= 0 && sd_bus_message_open_container(m, 'a', "i") >= 0;
    for (int i = 0; ok && i < 7000; ++i) ok = sd_bus_message_append(m, "i", int32_t{305397792}) >= 0;
    return ok && sd_bus_message_close_container(m) >= 0 && sd_bus_message_close_container(m) >= 0 &&
           sd_bus_message_close_container(m) >= 0;
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(peer.Send("Tavrin_Borvale_T_Interface_Reply_DeviceInfo", many));

  // The agent's own announcement comes after them all.
  const std::string trace = root.Write("plug.trace", "display 0 0 1920 1080\n0.000 plug 0x1234 0x0010 0x100\n");
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--trace"),
                      QString::fromStdString(trace)},
                     environment);
  ASSERT_TRUE(agent.Start());
  ASSERT_TRUE(WaitUntil([&] { return settings.Said("device pop-up: [Borvale Slate 10 (305397776)]"); }))
      << settings.Output().substr(0, 4000) << agent.Output();
  EXPECT_TRUE(settings.Said("add device 305397776")) << settings.Output().substr(0, 4000);
  EXPECT_FALSE(settings.Said("add device 305397792")) << settings.Output().substr(0, 4000);
  EXPECT_FALSE(settings.Said("device list: 7000")) << settings.Output().substr(0, 4000);
  size_t refusals = 0;
  for (size_t at = settings.Output().find("Notifications: not heard from"); at != std::string::npos;
       at = settings.Output().find("Notifications: not heard from", at + 1))
    ++refusals;
  // One line for each of the three peers that are not the agent.
  EXPECT_EQ(refusals, 3u) << settings.Output().substr(0, 4000);

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  ASSERT_TRUE(settings.Terminate(kTimeoutMs)) << settings.Output();
}

TEST_F(SettingsWindowProcessTest, ASecondStartBringsNothingUpAndExits) {
  ChildProgram first = Settings();
  StartSettings(first);
  ChildProgram second = Settings();
  ASSERT_TRUE(second.Start());
  ASSERT_TRUE(WaitUntil([&] { return !second.Running(); })) << second.Output();
  EXPECT_EQ(second.ExitCode(), 0);
  EXPECT_TRUE(second.Said("already running")) << second.Output();
  EXPECT_FALSE(second.Said("started")) << second.Output();
  ASSERT_TRUE(first.Terminate(kTimeoutMs)) << first.Output();
  EXPECT_EQ(first.ExitCode(), 0);
}

}  // namespace
