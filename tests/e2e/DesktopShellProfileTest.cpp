#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FocusedProfileTest.h"
#include "platform/PrivateGnomeShell.h"
#include "platform/PrivateKWin.h"

namespace {

// On KDE Plasma's compositor, KWin on its virtual backend: the agent's KWin script reports the
// active window.
class KWinProfileTest : public FocusedProfileTest {
 protected:
  void SetUp() override {
    FocusedProfileTest::SetUp();
    if (HasFatalFailure()) return;
    kwin.emplace(bus.Address());
    ASSERT_TRUE(kwin->Started()) << kwin->Error().toStdString();
  }

  std::optional<PrivateKWin> kwin;
};

TEST_F(KWinProfileTest, TheActiveWindowPicksThePenProfile) {
  ChildProgram agent = Agent(kwin->ClientEnvironment(), "KDE");
  FollowTheFocus([this](const std::string& appId) { return kwin->Show(appId); }, agent,
                 "Front application: from KWin's active window", [this] { kwin->Stop(); });
}

// On GNOME Shell, headless with a virtual monitor, with the suite's extension for its version
// or without it.
class GnomeShellProfileTest : public FocusedProfileTest {
 protected:
  void StartShell(PrivateGnomeShell::Extension extension) {
    shell.emplace(bus, QString::fromStdString(applications), extension);
    ASSERT_TRUE(shell->Started()) << shell->Error().toStdString();
  }

  std::optional<PrivateGnomeShell> shell;
};

TEST_F(GnomeShellProfileTest, TheFocusedWindowPicksThePenProfile) {
  ASSERT_NO_FATAL_FAILURE(StartShell(PrivateGnomeShell::Extension::Enabled));
  ChildProgram agent = Agent(shell->ClientEnvironment(), "GNOME");
  FollowTheFocus([this](const std::string& appId) { return shell->Show(appId); }, agent,
                 "Front application: from the GNOME Shell extension's focused application", [this] { shell->Stop(); });
}

// GNOME Shell tells no other client which window has the focus: without the extension the
// agent names the extension to install, for this GNOME and the newer ones, and keeps the
// global profile.
TEST_F(GnomeShellProfileTest, WithoutTheExtensionTheAgentSaysWhichAndKeepsTheGlobalProfile) {
  ASSERT_NO_FATAL_FAILURE(StartShell(PrivateGnomeShell::Extension::None));
  ToplevelWindow sketch = shell->Show("sketch");
  ASSERT_TRUE(sketch);
  ChildProgram agent = Agent(shell->ClientEnvironment(), "GNOME");
  ASSERT_TRUE(agent.Start());
  ASSERT_TRUE(WaitUntil([&] { return agent.Said("Front application: unknown"); }, kTimeoutMs)) << agent.Output();
  EXPECT_TRUE(agent.Said("focused-app-legacy@tabletsuite.tavrin")) << agent.Output();
  EXPECT_TRUE(agent.Said("focused-app@tabletsuite.tavrin")) << agent.Output();
  const size_t global = NextForwarded(kGlobal, 0);
  ASSERT_NE(global, std::string::npos) << agent.Output();
  OnlyFrom(kGlobal, global, agent);
  ExpectCleanExit(agent);
}

}  // namespace
