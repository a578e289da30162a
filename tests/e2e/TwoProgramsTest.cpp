#include <gtest/gtest.h>

#include <QDBusConnection>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BusFlood.h"
#include "ChildProgram.h"
#include "DBusNotificationCenter.h"
#include "EventLoopWait.h"
#include "FakeLog.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "SdBusHandles.h"
#include "TestFolder.h"
#include "platform/AgentStandIn.h"
#include "platform/PrivateBus.h"

namespace {

// Resident memory of a process in kB, from its status file; 0 when it cannot be read.
long ResidentKb(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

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

    listener.emplace(log, clock, watcher, bus.Address().toStdString());
    listener->Observe("Tavrin_Borvale_Func_Action",
                      [this](const std::string&, const PlistDict& info) { functions.push_back(info); });
    listener->Observe("Tavrin_Borvale_T_Interface_AddDevice", [this](const std::string&, const PlistDict& info) {
      int32_t id = 0;
      if (plist::ReadInt(info, "DeviceID", id)) added.push_back(id);
    });
    // Once the bus has confirmed it, it holds our subscription.
    ASSERT_TRUE(WaitUntil([this] { return listener->Listening(); }));

    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
  }

  bool CopyForwarded() const {
    for (const PlistDict& info : functions)
      if (FunctionField(info, "Group") == "Office" && FunctionField(info, "Name") == "Copy") return true;
    return false;
  }

  PrivateBus bus;
  QtClock clock;
  QtFdWatcher watcher;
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
  // Its subscription is live once it has heard something on the bus: a function from a
  // program that is not the agent, which it refuses to carry out.
  const PlistDict paste{{"Group", PlistValue("Office")}, {"Name", PlistValue("Paste")},
                        {"Param1", PlistValue("")}, {"Param2", PlistValue("")}};
  listener->Post("Tavrin_Borvale_Func_Action", {{"Function", PlistValue(paste)}});
  ASSERT_TRUE(WaitUntil([&] {
    return host.Said("Notifications: not heard from");
  })) << host.Output();

  // The agent without any display: it must find the offscreen platform by itself.
  QProcessEnvironment agentEnvironment = environment;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) agentEnvironment.remove(name);
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), rootArg, QStringLiteral("--trace"), QString::fromStdString(trace)},
                     agentEnvironment);
  ASSERT_TRUE(agent.Start());

  // Press: the agent forwards Office/Copy on the bus and the function manager posts Ctrl+C.
  ASSERT_TRUE(WaitUntil([&] { return CopyForwarded(); })) << agent.Output() << host.Output();
  EXPECT_EQ(added, std::vector<int32_t>{305397776});
  ASSERT_TRUE(WaitUntil([&] {
    return host.SaidInOrder({"posted key 59 down", "posted key 8 down", "posted key 8 up", "posted key 59 up"});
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
  // Each key once: the press went out once, and the function from another program never.
  EXPECT_EQ(host.Output().find("posted key 8 down"), host.Output().rfind("posted key 8 down")) << host.Output();
  EXPECT_FALSE(host.Said("posted key 9 down")) << host.Output();
}

TEST_F(TwoProgramsTest, AnImpostorHoldingTheAgentsNameIsNotHeardAndTheAgentStillIs) {
  const QString rootArg = QString::fromStdString(root.Path());
  QProcessEnvironment hostEnvironment = environment;
  hostEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  ChildProgram host(QStringLiteral(SUITE_BIN_DIR "/T_ActionHost"),
                    {QStringLiteral("--root"), rootArg, QStringLiteral("--log-keys")}, hostEnvironment);
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(WaitUntil([&] { return host.Said("started, listening for Tavrin_Borvale_Func_Action"); }))
      << host.Output();

  // This test program takes the agent's name while no agent runs and keeps it; another
  // program, busctl, sends as well.
  const std::string address = bus.Address().toStdString();
  RawPeer impostor(address);
  ASSERT_TRUE(impostor.Own(DBusNotificationCenter::kAgentBusName));
  QProcess busctl;
  busctl.start(QStringLiteral("busctl"),
               {QStringLiteral("--address=") + bus.Address(), QStringLiteral("emit"),
                QString::fromLatin1(DBusNotificationCenter::kPath), QString::fromLatin1(DBusNotificationCenter::kInterface),
                QString::fromLatin1(DBusNotificationCenter::kSignal), QStringLiteral("sa{sv}"),
                QStringLiteral("Tavrin_Borvale_Func_Action"), QStringLiteral("1"), QStringLiteral("Function"),
                QStringLiteral("a{sv}"), QStringLiteral("4"), QStringLiteral("Group"), QStringLiteral("s"),
                QStringLiteral("Office"), QStringLiteral("Name"), QStringLiteral("s"), QStringLiteral("Cut"),
                QStringLiteral("Param1"), QStringLiteral("s"), QString(), QStringLiteral("Param2"),
                QStringLiteral("s"), QString()});
  ASSERT_TRUE(busctl.waitForFinished(kTimeoutMs));
  ASSERT_EQ(busctl.exitCode(), 0) << busctl.readAllStandardError().toStdString();
  // 3,000 forwarded Paste functions from the name's owner.
  constexpr int kFlood = 3000;
  auto paste = [](sd_bus_message* m) {
    return sd_bus_message_append(m, "{sv}", "Function", "a{sv}", 4, "Group", "s", "Office", "Name", "s", "Paste",
                                 "Param1", "s", "", "Param2", "s", "") >= 0;
  };
  for (int i = 0; i < kFlood; ++i) ASSERT_TRUE(impostor.Send("Tavrin_Borvale_Func_Action", paste));

  // The agent starts behind the impostor in the name's queue; its button press is heard.
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), rootArg, QStringLiteral("--trace"), QString::fromStdString(trace)},
                     hostEnvironment);
  ASSERT_TRUE(agent.Start());
  ASSERT_TRUE(WaitUntil([&] { return host.SaidInOrder({"posted key 59 down", "posted key 8 down"}); }, 5 * kTimeoutMs))
      << host.Output().substr(0, 4000) << agent.Output();
  EXPECT_TRUE(agent.Said("another program owns our bus name")) << agent.Output();
  // Neither Paste nor Cut, and one line for each of the two peers.
  EXPECT_FALSE(host.Said("posted key 9 down")) << host.Output().substr(0, 4000);
  EXPECT_FALSE(host.Said("posted key 7 down")) << host.Output().substr(0, 4000);
  EXPECT_EQ(host.Times("Notifications: not heard from"), 2u) << host.Output().substr(0, 4000);
  EXPECT_EQ(host.Times("its program is " + QCoreApplication::applicationFilePath().toStdString()), 1u)
      << host.Output().substr(0, 4000);
  std::printf("%d functions from the name's owner and 1 from busctl: %zu carried out, %zu log lines\n", kFlood + 1,
              host.Times("posted key 9 down") + host.Times("posted key 7 down"),
              host.Times("Notifications: not heard from"));

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  ASSERT_TRUE(host.Terminate(kTimeoutMs)) << host.Output();
  EXPECT_EQ(host.ExitCode(), 0) << host.Output();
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

TEST_F(TwoProgramsTest, AFloodLeavesBothProgramsHearingAndTheirMemoryBounded) {
  // The poster beside the function manager stands in for the agent as its trusted sender; this
  // program asks the real agent for its devices, as the settings application does.
  AgentStandIn standIn;
  ASSERT_EQ(standIn.Error(), "");
  listener.reset();
  FakeLog requesterLog;
  DBusNotificationCenter requester(requesterLog, clock, watcher, bus.Address().toStdString());
  std::vector<PlistDict> replies;
  requester.Observe("Tavrin_Borvale_T_Interface_Reply_DeviceInfo",
                  [&](const std::string&, const PlistDict& info) { replies.push_back(info); });
  ASSERT_TRUE(WaitUntil([&] { return requester.Listening(); }));

  const QString rootArg = QString::fromStdString(root.Path());
  const std::string plugOnly = root.Write("plug.trace", "display 0 0 1920 1080\n0.000 plug 0x1234 0x0010 0x100\n");
  // The sanitizer keeps freed memory aside to catch late uses; a small store lets the
  // programs' memory show what they really hold.
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=8"));
  QProcessEnvironment hostEnvironment = environment;
  hostEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  ChildProgram host(standIn.ActionHost(), {QStringLiteral("--root"), rootArg, QStringLiteral("--log-keys")},
                    hostEnvironment);
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(WaitUntil([&] { return host.Said("started, listening for Tavrin_Borvale_Func_Action"); }))
      << host.Output();
  ASSERT_TRUE(standIn.Start(environment));
  ASSERT_TRUE(standIn.Post("Tavrin_Borvale_Func_Action\tFunction=probe"));
  ASSERT_TRUE(WaitUntil([&] { return host.Said("\"Function\" is not a dictionary; ignored"); })) << host.Output();

  QProcessEnvironment agentEnvironment = environment;
  agentEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), rootArg, QStringLiteral("--trace"), QString::fromStdString(plugOnly)},
                     agentEnvironment);
  ASSERT_TRUE(agent.Start());
  ASSERT_TRUE(WaitUntil([&] { return agent.Said("trace played to its end"); })) << agent.Output();
  requester.Post("Tavrin_Borvale_T_NivoCenter_GetAllDevices", {});
  ASSERT_TRUE(WaitUntil([&] { return replies.size() == 1; })) << agent.Output();
  const long hostBefore = ResidentKb(host.Pid()), agentBefore = ResidentKb(agent.Pid());

  // 100 MB of user information far above any real message (1 MB each), to names each program
  // observes,
  const std::string address = bus.Address().toStdString();
  for (const char* name : {"Tavrin_Borvale_Func_Set_Change", "Tavrin_Borvale_T_NivoCenter_GetAllDevices"})
    ASSERT_TRUE(Flood(address, name, 50, 1000, 1000));
  // then 100 MB of small ones: forwarded functions from a program that is not the agent and
  // reload requests for the attached tablet.
  constexpr int kSmall = 5000;
  ASSERT_TRUE(Flood(address, "Tavrin_Borvale_Func_Action", kSmall, 1, 10000));
  ASSERT_TRUE(Flood(address, "Tavrin_Borvale_T_NivoCenter_SetDevice", kSmall, 1, 10000, 305397776));

  // Each still hears a normal request and answers it.
  ASSERT_TRUE(standIn.Post(
      "Tavrin_Borvale_Func_Action\tFunction.Group=Office\tFunction.Name=Copy\tFunction.Param1=\tFunction.Param2="));
  requester.Post("Tavrin_Borvale_T_NivoCenter_GetAllDevices", {});
  // Reading 200 MB under the sanitizers on a shared machine takes a while: a generous bound.
  constexpr int kFloodTimeoutMs = 5 * kTimeoutMs;
  ASSERT_TRUE(WaitUntil([&] { return host.SaidInOrder({"posted key 59 down", "posted key 8 down"}); },
                        kFloodTimeoutMs))
      << host.Output().substr(0, 4000);
  ASSERT_TRUE(WaitUntil([&] { return replies.size() == 2; }, kFloodTimeoutMs)) << agent.Output().substr(0, 4000);
  EXPECT_EQ(replies[1].at("DeviceArray"), PlistValue(PlistArray{PlistValue(305397776)}));
  EXPECT_TRUE(host.Said("user information larger than 65536 bytes")) << host.Output().substr(0, 4000);
  EXPECT_TRUE(agent.Said("user information larger than 65536 bytes")) << agent.Output().substr(0, 4000);

  // The requests were served by far fewer reloads than there were requests.
  size_t reloads = 0;
  for (size_t at = agent.Output().find("Reload Device Xml"); at != std::string::npos;
       at = agent.Output().find("Reload Device Xml", at + 1))
    ++reloads;
  EXPECT_GE(reloads, 1u);
  EXPECT_LT(reloads, static_cast<size_t>(kSmall) / 10);
  const long hostAfter = ResidentKb(host.Pid()), agentAfter = ResidentKb(agent.Pid());
  std::printf("resident memory: host %ld -> %ld kB, agent %ld -> %ld kB; %zu reloads for %d requests\n", hostBefore,
              hostAfter, agentBefore, agentAfter, reloads, kSmall);
  // Nothing of the flood is kept: a message at a time, then freed.
  EXPECT_LT(hostAfter, hostBefore + 64 * 1024);
  EXPECT_LT(agentAfter, agentBefore + 64 * 1024);

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output().substr(0, 4000);
  ASSERT_TRUE(host.Terminate(kTimeoutMs)) << host.Output().substr(0, 4000);
  EXPECT_EQ(agent.ExitCode(), 0);
  EXPECT_EQ(host.ExitCode(), 0);
}

}  // namespace
