#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "DBusNotificationCenter.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "FakeLog.h"
#include "TestFolder.h"
#include "platform/PrivateBus.h"
#include "platform/PrivateSway.h"
#include "platform/QtTestApp.h"

namespace {

constexpr int kTimeoutMs = 60000;

// The pen of the shipped 0x1234/0x0010 tablet comes near, and its second side button is
// pressed and let go, every half second for two minutes.
std::string PressingTrace() {
  std::ostringstream trace;
  trace << "display 0 0 1920 1080\n0.000 plug 0x1234 0x0010 0x100\n";
  for (int i = 0; i < 240; ++i) {
    const double t = 1.0 + 0.5 * i;
    trace << t << " pen 0x100 80 20 4e e0 2e 00 00\n"
          << t + 0.1 << " pen 0x100 84 84 4e e0 2e 00 00\n"
          << t + 0.2 << " pen 0x100 80 e8 4e e0 2e 00 00\n";
  }
  return trace.str();
}

// The agent on a headless sway session, with a trace that names no front application: the
// compositor's focused window picks the profile. The shipped pen document gives
// com.example.Sketch a smart search on that button; here the global profile forwards a copy.
class WaylandProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    ASSERT_TRUE(sway.Started()) << sway.Error().toStdString();
    root.CopyShippedData();
    const std::string pen = root.File("Applications/Tavrin/Borvale/Database/305397776/User/Pen.xml");
    std::string text = TestFolder::Read(pen);
    // The global profile comes first in the document.
    const std::string eraser = "<string>Pen</string>\n\t\t\t\t\t\t\t<key>Name</key>\n\t\t\t\t\t\t\t<string>PenEraser</string>";
    const size_t at = text.find(eraser);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, eraser.size(),
                 "<string>Office</string>\n\t\t\t\t\t\t\t<key>Name</key>\n\t\t\t\t\t\t\t<string>Copy</string>");
    root.Write("Applications/Tavrin/Borvale/Database/305397776/User/Pen.xml", text);
    trace = root.Write("press.trace", PressingTrace());

    listener.emplace(log, clock, watcher, bus.Address().toStdString());
    listener->Observe("Tavrin_Borvale_Func_Action", [this](const std::string&, const PlistDict& info) {
      std::string group, name;
      if (const PlistDict* function = plist::DictAt(info, "Function")) {
        plist::ReadString(*function, "Group", group);
        plist::ReadString(*function, "Name", name);
      }
      functions.push_back(group + "/" + name);
    });
    // Once the bus has confirmed it, the listener hears the agent.
    ASSERT_TRUE(SpinUntil([this] { return listener->Listening(); }, kTimeoutMs));
  }

  void Show(const std::string& appId) {
    QString error;
    PrivateSway::Window client = sway.Show(appId, &error);
    ASSERT_TRUE(client) << appId << ": " << error.toStdString();
    clients.push_back(std::move(client));
  }

  // The agent as a login item starts it: Qt left to choose its platform.
  QProcessEnvironment LoginItemSession() const {
    QProcessEnvironment environment = sway.ClientEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
  }

  // Waits for a forwarded function after the first `from`, and answers where it is.
  size_t NextForwarded(const std::string& function, size_t from) {
    size_t found = std::string::npos;
    SpinUntil([&] {
      for (size_t i = from; i < functions.size(); ++i)
        if (functions[i] == function) return found = i, true;
      return false;
    }, kTimeoutMs);
    return found;
  }

  PrivateBus bus;
  PrivateSway sway;
  FakeLog log;
  QtClock clock;
  QtFdWatcher watcher;
  std::optional<DBusNotificationCenter> listener;
  std::vector<std::string> functions;
  std::vector<PrivateSway::Window> clients;
  TestFolder root;
  std::string trace;
};

TEST_F(WaylandProfileTest, TheFocusedWindowPicksThePenProfile) {
  Show("com.example.Sketch");
  QProcessEnvironment environment = sway.ClientEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
  environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--trace"),
                      QString::fromStdString(trace)},
                     environment);
  ASSERT_TRUE(agent.Start());
  ASSERT_TRUE(SpinUntil(
      [&] { return agent.Said("Front application: from the compositor's foreign-toplevel list"); }, kTimeoutMs))
      << agent.Output();

  const size_t sketch = NextForwarded("Browser/SmartSearch", 0);
  ASSERT_NE(sketch, std::string::npos) << "the profile of the focused com.example.Sketch\n" << agent.Output();

  // An application without a profile of its own takes the focus: the global profile.
  Show("plain-tool");
  const size_t global = NextForwarded("Office/Copy", sketch);
  ASSERT_NE(global, std::string::npos) << agent.Output();

  QString error;
  ASSERT_TRUE(sway.Focus("com.example.Sketch", &error)) << error.toStdString();
  const size_t again = NextForwarded("Browser/SmartSearch", global);
  ASSERT_NE(again, std::string::npos) << agent.Output();
  // Between the two switches only the global profile acted.
  for (size_t i = global; i < again; ++i) EXPECT_EQ(functions[i], "Office/Copy") << i;

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  EXPECT_EQ(agent.ExitCode(), 0) << agent.Output();
}

TEST_F(WaylandProfileTest, TheAgentOutlivesItsCompositorOnTheGlobalProfile) {
  Show("com.example.Sketch");
  // The session as a login item sees it: Qt left to choose its platform.
  QProcessEnvironment environment = sway.ClientEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
  environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
  environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--trace"),
                      QString::fromStdString(trace)},
                     environment);
  ASSERT_TRUE(agent.Start());
  const size_t sketch = NextForwarded("Browser/SmartSearch", 0);
  ASSERT_NE(sketch, std::string::npos) << agent.Output();

  sway.Stop();
  ASSERT_TRUE(SpinUntil([&] { return agent.Said("the Wayland connection was lost"); }, kTimeoutMs)) << agent.Output();
  const size_t global = NextForwarded("Office/Copy", sketch);
  ASSERT_NE(global, std::string::npos) << agent.Output();
  // From then on only the global profile acts, and the agent goes on.
  ASSERT_TRUE(SpinUntil([&] { return functions.size() >= global + 4; }, kTimeoutMs)) << agent.Output();
  for (size_t i = global; i < functions.size(); ++i) EXPECT_EQ(functions[i], "Office/Copy") << i;
  EXPECT_TRUE(agent.Running()) << agent.Output();
  EXPECT_TRUE(agent.Said("no application in front from now on")) << agent.Output();

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  EXPECT_TRUE(agent.ExitedNormally()) << agent.Output();
  EXPECT_EQ(agent.ExitCode(), 0) << agent.Output();
}

// How often the agent said a text.
size_t Times(const std::string& output, const std::string& text) {
  size_t n = 0;
  for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size())) ++n;
  return n;
}

TEST_F(WaylandProfileTest, TheAgentTakesUpTheCompositorThatComesBackOnItsSocket) {
  Show("com.example.Sketch");
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--trace"),
                      QString::fromStdString(trace)},
                     LoginItemSession());
  ASSERT_TRUE(agent.Start());
  const size_t sketch = NextForwarded("Browser/SmartSearch", 0);
  ASSERT_NE(sketch, std::string::npos) << agent.Output();

  // Killed: its socket stays behind until the next compositor takes the name.
  sway.Kill();
  ASSERT_TRUE(SpinUntil([&] { return agent.Said("the Wayland connection was lost"); }, kTimeoutMs)) << agent.Output();
  const size_t global = NextForwarded("Office/Copy", sketch);
  ASSERT_NE(global, std::string::npos) << agent.Output();
  clients.clear();

  ASSERT_TRUE(sway.Restart()) << sway.Error().toStdString();
  Show("com.example.Sketch");
  ASSERT_TRUE(SpinUntil([&] { return agent.Said("Front application: a Wayland compositor has come on its socket"); },
                        kTimeoutMs))
      << agent.Output();
  const size_t again = NextForwarded("Browser/SmartSearch", global);
  ASSERT_NE(again, std::string::npos) << "the new compositor's focused window\n" << agent.Output();
  EXPECT_TRUE(agent.Running()) << agent.Output();
  EXPECT_EQ(Times(agent.Output(), "the Wayland connection was lost"), 1u) << agent.Output();
  EXPECT_EQ(Times(agent.Output(), "a Wayland compositor has come on its socket"), 1u) << agent.Output();

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  EXPECT_TRUE(agent.ExitedNormally()) << agent.Output();
  EXPECT_EQ(agent.ExitCode(), 0) << agent.Output();
}

TEST_F(WaylandProfileTest, TheAgentStartedBeforeItsCompositorTakesItUpWhenItComes) {
  sway.Stop();
  ChildProgram agent(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                     {QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--trace"),
                      QString::fromStdString(trace)},
                     LoginItemSession());
  ASSERT_TRUE(agent.Start());
  const size_t global = NextForwarded("Office/Copy", 0);
  ASSERT_NE(global, std::string::npos) << agent.Output();
  EXPECT_TRUE(agent.SaidInOrder(
      {"Front application: unknown", "the compositor's foreign-toplevel list is taken up when a compositor comes"}))
      << agent.Output();

  ASSERT_TRUE(sway.Restart()) << sway.Error().toStdString();
  Show("com.example.Sketch");
  const size_t sketch = NextForwarded("Browser/SmartSearch", global);
  ASSERT_NE(sketch, std::string::npos) << agent.Output();
  EXPECT_TRUE(agent.Said("Front application: a Wayland compositor has come on its socket")) << agent.Output();

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  EXPECT_TRUE(agent.ExitedNormally()) << agent.Output();
  EXPECT_EQ(agent.ExitCode(), 0) << agent.Output();
}

}  // namespace
