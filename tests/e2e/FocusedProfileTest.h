#pragma once

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <functional>
#include <optional>
#include <sstream>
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
#include "platform/ToplevelWindow.h"

// The agent on a desktop of its own, with a trace that names no front application: the
// desktop's focused window picks the profile. The shipped pen document gives
// com.example.Sketch a smart search on the pen's second side button; here the global profile
// forwards a copy. What the agent forwards is heard on the bus.
class FocusedProfileTest : public ::testing::Test {
 protected:
  static constexpr const char* kProfiled = "Browser/SmartSearch";
  static constexpr const char* kGlobal = "Office/Copy";

  void SetUp() override {
    EnsureApp();
    ASSERT_TRUE(bus.Started()) << bus.Error().toStdString();
    root.CopyShippedData();
    const std::string pen = root.File("Applications/Tavrin/Borvale/Database/305397776/User/Pen.xml");
    std::string text = TestFolder::Read(pen);
    // The global profile comes first in the document.
    const std::string eraser =
        "<string>Pen</string>\n\t\t\t\t\t\t\t<key>Name</key>\n\t\t\t\t\t\t\t<string>PenEraser</string>";
    const size_t at = text.find(eraser);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, eraser.size(),
                 "<string>Office</string>\n\t\t\t\t\t\t\t<key>Name</key>\n\t\t\t\t\t\t\t<string>Copy</string>");
    root.Write("Applications/Tavrin/Borvale/Database/305397776/User/Pen.xml", text);
    trace = root.Write("press.trace", PressingTrace());
    applications = WriteTestApplications(root);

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
    ASSERT_TRUE(WaitUntil([this] { return listener->Listening(); }, kTimeoutMs));
  }

  // The agent of this session, as a login item starts it: Qt left to choose its platform, the
  // applications below named by their entries.
  ChildProgram Agent(QProcessEnvironment environment, const std::string& desktop) const {
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QString::fromStdString(desktop));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(root.File("home/.local/share")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QString::fromStdString(applications) + QStringLiteral(":/usr/local/share:/usr/share"));
    return ChildProgram(QStringLiteral(SUITE_BIN_DIR "/T_PenBridge"),
                        {QStringLiteral("--root"), QString::fromStdString(root.Path()), QStringLiteral("--trace"),
                         QString::fromStdString(trace)},
                        environment);
  }

  // Waits for a forwarded function after the first `from`, and answers where it is.
  size_t NextForwarded(const std::string& function, size_t from) {
    size_t found = std::string::npos;
    WaitUntil(
        [&] {
          for (size_t i = from; i < functions.size(); ++i)
            if (functions[i] == function) return found = i, true;
          return false;
        },
        kTimeoutMs);
    return found;
  }

  // From `from` on, a few more presses, each of them this function.
  void OnlyFrom(const std::string& function, size_t from, const ChildProgram& agent) {
    ASSERT_TRUE(WaitUntil([&] { return functions.size() >= from + 4; }, kTimeoutMs)) << agent.Output();
    for (size_t i = from; i < functions.size(); ++i) EXPECT_EQ(functions[i], function) << i;
  }

  // The focus between the two applications' windows on a desktop that activates a new window
  // and, when the active one closes, the one before it: each application in front picks its
  // profile at once, and with no window, or no desktop, in front the global profile acts.
  void FollowTheFocus(const std::function<ToplevelWindow(const std::string&)>& show, ChildProgram& agent,
                      const std::string& sourceLine, const std::function<void()>& stopDesktop) {
    ToplevelWindow sketch = show("sketch");
    ASSERT_TRUE(sketch);
    ASSERT_TRUE(agent.Start());
    ASSERT_TRUE(WaitUntil([&] { return agent.Said(sourceLine); }, kTimeoutMs)) << agent.Output();
    const size_t first = NextForwarded(kProfiled, 0);
    ASSERT_NE(first, std::string::npos) << "the profile of the focused Sketch\n" << agent.Output();

    ToplevelWindow plain = show("org.example.Plain");
    ASSERT_TRUE(plain);
    const size_t global = NextForwarded(kGlobal, first);
    ASSERT_NE(global, std::string::npos) << "Plain in front\n" << agent.Output();

    plain.reset();
    const size_t back = NextForwarded(kProfiled, global);
    ASSERT_NE(back, std::string::npos) << "Sketch in front again\n" << agent.Output();
    for (size_t i = global; i < back; ++i) EXPECT_EQ(functions[i], kGlobal) << i;

    sketch.reset();
    const size_t none = NextForwarded(kGlobal, back);
    ASSERT_NE(none, std::string::npos) << "no window in front\n" << agent.Output();
    OnlyFrom(kGlobal, none, agent);

    sketch = show("sketch");
    ASSERT_TRUE(sketch);
    const size_t again = NextForwarded(kProfiled, functions.size());
    ASSERT_NE(again, std::string::npos) << "a new Sketch window\n" << agent.Output();

    stopDesktop();
    const size_t gone = NextForwarded(kGlobal, again);
    ASSERT_NE(gone, std::string::npos) << "the desktop gone\n" << agent.Output();
    OnlyFrom(kGlobal, gone, agent);
    EXPECT_TRUE(agent.Running()) << agent.Output();

    ExpectCleanExit(agent);
  }

  // SIGTERM ends the agent in time, and it exits cleanly.
  static void ExpectCleanExit(ChildProgram& agent) {
    ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
    EXPECT_TRUE(agent.ExitedNormally()) << agent.Output();
    EXPECT_EQ(agent.ExitCode(), 0) << agent.Output();
  }

  // A desktop shell may start no helper of its own on this bus.
  PrivateBus bus{PrivateBus::Services::None};
  FakeLog log;
  QtClock clock;
  QtFdWatcher watcher;
  std::optional<DBusNotificationCenter> listener;
  std::vector<std::string> functions;
  TestFolder root;
  std::string trace;
  // The data folder with the applications' entries.
  std::string applications;

 private:
  // The pen of the shipped 0x1234/0x0010 tablet comes near, and its second side button is
  // pressed and let go, every half second for two minutes.
  static std::string PressingTrace() {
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
};
