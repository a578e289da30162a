#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "DBusNotificationCenter.h"
#include "EventLoopWait.h"
#include "FakeLog.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "TestFolder.h"
#include "platform/PrivateBus.h"

namespace {

// A socket file nobody listens on: a compositor that is gone.
bool DeadSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return bound;
}

// The programs started in a session whose display cannot be opened, on a private bus.
class NoDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    root.CopyShippedData();
    deadWayland = root.Path() + "/wayland-gone";
    ASSERT_TRUE(DeadSocket(deadWayland));
    // Board hard button 2 of the shipped 0x1234/0x0010 tablet is bound to Office/Copy.
    trace = root.Write("press.trace",
                       "display 0 0 1920 1080\n"
                       "0.000 plug 0x1234 0x0010 0x100\n"
                       "0.100 board 0x100 02 00 00 00 00 00 00\n"
                       "0.200 board 0x100 00 00 00 00 00 00 00\n");
    listener.emplace(log, clock, watcher, bus.Address().toStdString());
    listener->Observe("Tavrin_Borvale_Func_Action", [this](const std::string&, const PlistDict&) { ++forwarded; });
    ASSERT_TRUE(WaitUntil([this] { return listener->Listening(); }));
  }

  // The session's environment with these display variables (empty: unset).
  QProcessEnvironment Session(const std::string& wayland, const std::string& x11) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"})
      environment.remove(name);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    if (!wayland.empty()) environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromStdString(wayland));
    if (!x11.empty()) environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(x11));
    return environment;
  }

  PrivateBus bus;
  QtClock clock;
  QtFdWatcher watcher;
  FakeLog log;
  std::optional<DBusNotificationCenter> listener;
  int forwarded = 0;
  TestFolder root;
  std::string trace;
  std::string deadWayland;
};

constexpr const char* kDeadX11 = ":4093";

struct DeadSession {
  const char* what;
  bool wayland;  // WAYLAND_DISPLAY names a compositor that is gone
  bool x11;      // DISPLAY names an X server that does not answer
  std::vector<std::string> reasons;
};

std::vector<DeadSession> DeadSessions(const std::string& deadWayland) {
  const std::string wayland = "no Wayland compositor answers at WAYLAND_DISPLAY=" + deadWayland;
  const std::string x11 = std::string("no X server answers at DISPLAY=") + kDeadX11;
  return {
      {"a compositor that is gone", true, false, {wayland}},
      {"an X server that does not answer", false, true, {x11}},
      {"both", true, true, {wayland, x11}},
  };
}

TEST_F(NoDisplayTest, TheAgentFallsBackToOffscreenAndKeepsDrivingTablets) {
  for (const DeadSession& s : DeadSessions(deadWayland)) {
    SCOPED_TRACE(s.what);
    forwarded = 0;
    ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                       {QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--trace"),
                        QString::fromStdString(trace)},
                       Session(s.wayland ? deadWayland : "", s.x11 ? kDeadX11 : ""));
    ASSERT_TRUE(agent.Start());
    ASSERT_TRUE(WaitUntil([&] { return forwarded > 0; })) << agent.Output();
    ASSERT_TRUE(agent.Running()) << agent.Output();
    EXPECT_TRUE(agent.Said("no display: running on the offscreen platform (")) << agent.Output();
    for (const std::string& reason : s.reasons) EXPECT_TRUE(agent.Said(reason)) << reason << "\n" << agent.Output();
    EXPECT_TRUE(agent.Said("the displays' real layout is unknown")) << agent.Output();
    ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
    EXPECT_TRUE(agent.ExitedNormally()) << agent.Output();
    EXPECT_EQ(agent.ExitCode(), 0) << agent.Output();
  }
}

TEST_F(NoDisplayTest, TheFunctionManagerRunsWithoutItsWindows) {
  ChildProgram host(QStringLiteral(SUITE_BIN_DIR "/T_ActionHost"),
                    {QStringLiteral("--root"), QString::fromStdString(root.Path())}, Session(deadWayland, kDeadX11));
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(WaitUntil([&] { return host.Said("started, listening for Tavrin_Borvale_Func_Action"); }))
      << host.Output();
  EXPECT_TRUE(host.Said("no display: running on the offscreen platform (no Wayland compositor answers"))
      << host.Output();
  EXPECT_TRUE(host.Said("its panels and overlays are not seen")) << host.Output();
  ASSERT_TRUE(host.Terminate(kTimeoutMs)) << host.Output();
  EXPECT_TRUE(host.ExitedNormally()) << host.Output();
}

TEST_F(NoDisplayTest, TheSettingsWindowSaysWhyAndEndsWithoutAborting) {
  ChildProgram settings(QStringLiteral(SUITE_BIN_DIR "/T_NivoCenter"),
                        {QStringLiteral("--root"), QString::fromStdString(root.Path())},
                        Session(deadWayland, kDeadX11));
  ASSERT_TRUE(settings.Start());
  ASSERT_TRUE(WaitUntil([&] { return !settings.Running(); })) << settings.Output();
  EXPECT_TRUE(settings.ExitedNormally()) << settings.Output();
  EXPECT_EQ(settings.ExitCode(), 1) << settings.Output();
  EXPECT_TRUE(settings.Said("T_NivoCenter: the settings window cannot be shown: no display (no Wayland compositor"))
      << settings.Output();
}

}  // namespace
