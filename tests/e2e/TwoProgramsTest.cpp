#include <gtest/gtest.h>

#include <QDBusConnection>
#include <optional>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "DBusNotificationCenter.h"
#include "EventLoopWait.h"
#include "FakeLog.h"
#include "TestFolder.h"
#include "platform/PrivateBus.h"

namespace {

std::string FunctionField(const PlistDict& userInfo, const char* key) {
  std::string value;
  if (const PlistDict* function = plist::DictAt(userInfo, "Function")) plist::ReadString(*function, key, value);
  return value;
}

// The agent on a trace and the function manager, as two processes on a private session bus,
// over a copy of the shipped installation. The test listens on the bus too.
class TwoProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    root.CopyShippedData();
    // Level 8 makes the agent log the requests it hears.
    root.Write("Applications/Tavrin/Borvale/Debug.xml",
               PlistText("<dict><key>InterfaceDebugLevel</key><integer>8</integer>"
                         "<key>UIDebugLevel</key><integer>0</integer></dict>"));
    // Board hard button 2 of the shipped 0x1234/0x0010 tablet is bound to Office/Copy.
    trace = root.Write("press.trace",
                       "display 0 0 1920 1080\n"
                       "0.000 plug 0x1234 0x0010 0x100\n"
                       "0.100 board 0x100 02 00 00 00 00 00 00\n"
                       "0.200 board 0x100 00 00 00 00 00 00 00\n");

    listener.emplace(log, connection);
    listener->Observe("Tavrin_Borvale_Func_Action",
                      [this](const std::string&, const PlistDict& info) { functions.push_back(info); });
    listener->Observe("Tavrin_Borvale_T_Interface_AddDevice", [this](const std::string&, const PlistDict& info) {
      int32_t id = 0;
      if (plist::ReadInt(info, "DeviceID", id)) added.push_back(id);
    });
    // Once the bus answers, it holds our subscription.
    ASSERT_TRUE(PrivateBus::Flush(connection));

    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
  }

  bool CopyForwarded() const {
    for (const PlistDict& info : functions)
      if (FunctionField(info, "Group") == "Office" && FunctionField(info, "Name") == "Copy") return true;
    return false;
  }

  PrivateBus bus;
  QDBusConnection connection = bus.Connect();
  FakeLog log;
  std::optional<DBusNotificationCenter> listener;
  std::vector<PlistDict> functions;
  std::vector<int32_t> added;
  TestFolder root;
  std::string trace;
  QProcessEnvironment environment;
};

TEST_F(TwoProgramsTest, ABoardButtonReachesTheFunctionManagerAndASettingsChangeReloadsTheDevice) {
  const QString rootArg = QString::fromStdString(root.Path());

  QProcessEnvironment hostEnvironment = environment;
  hostEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  ChildProgram host(QStringLiteral(SUITE_BIN_DIR "/T_ActionHost"), {QStringLiteral("--root"), rootArg,
                                                                    QStringLiteral("--log-keys")},
                    hostEnvironment);
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(WaitUntil([&] { return host.Said("started, listening for Tavrin_Borvale_Func_Action"); }))
      << host.Output();
  // Its subscription is live once it has heard something on the bus: a function it refuses.
  listener->Post("Tavrin_Borvale_Func_Action", {{"Function", PlistValue("probe")}});
  ASSERT_TRUE(WaitUntil([&] { return host.Said("\"Function\" is not a dictionary; ignored"); })) << host.Output();

  // The agent without any display: it must find the offscreen platform by itself.
  QProcessEnvironment agentEnvironment = environment;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) agentEnvironment.remove(name);
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), rootArg, QStringLiteral("--trace"), QString::fromStdString(trace)},
                     agentEnvironment);
  ASSERT_TRUE(agent.Start());

  // Press: the agent forwards Office/Copy on the bus and the function manager posts Command-C.
  ASSERT_TRUE(WaitUntil([&] { return CopyForwarded(); })) << agent.Output() << host.Output();
  EXPECT_EQ(added, std::vector<int32_t>{305397776});
  ASSERT_TRUE(WaitUntil([&] {
    return host.SaidInOrder({"posted key 55 down", "posted key 8 down", "posted key 8 up", "posted key 55 up"});
  })) << host.Output();
  EXPECT_TRUE(agent.Said("no display: running on the offscreen platform")) << agent.Output();
  EXPECT_TRUE(agent.Said("started as Tavrin_Borvale, 2 catalogued device(s)")) << agent.Output();

  // The agent has been heard on the bus, so its own subscriptions are live: a settings
  // change of the attached model makes it reload the device.
  listener->Post("Tavrin_Borvale_T_NivoCenter_SetDevice", {{"Device", PlistValue(int64_t{305397776})}});
  ASSERT_TRUE(WaitUntil([&] { return agent.Said("Reload Device Xml vid=0x1234 pid=0x10 "); })) << agent.Output();
  EXPECT_TRUE(agent.Said("Reload Device deviceid=305397776 ")) << agent.Output();
  ASSERT_TRUE(WaitUntil([&] { return agent.Said("trace played to its end"); })) << agent.Output();

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  EXPECT_TRUE(agent.ExitedNormally());
  EXPECT_EQ(agent.ExitCode(), 0) << agent.Output();
  EXPECT_TRUE(agent.Said("T_PenBridge: stopped")) << agent.Output();
  ASSERT_TRUE(host.Terminate(kTimeoutMs)) << host.Output();
  EXPECT_TRUE(host.ExitedNormally());
  EXPECT_EQ(host.ExitCode(), 0) << host.Output();
  // Each key once: the press went out once.
  EXPECT_EQ(host.Output().find("posted key 8 down"), host.Output().rfind("posted key 8 down")) << host.Output();
}

TEST_F(TwoProgramsTest, TheAgentRefusesAnUnreadableTrace) {
  const std::string bad = root.Write("bad.trace", "0.5 hover 1 2\n");
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--trace"), QString::fromStdString(bad)}, environment);
  ASSERT_TRUE(agent.Start());
  ASSERT_TRUE(WaitUntil([&] { return !agent.Running(); })) << agent.Output();
  EXPECT_EQ(agent.ExitCode(), 2);
  EXPECT_TRUE(agent.Said("line 1: unknown command 'hover'")) << agent.Output();
}

}  // namespace
