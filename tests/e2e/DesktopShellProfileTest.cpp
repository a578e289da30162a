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

// On GNOME Shell, headless with a virtual monitor, with the suite's extension for its version.
class GnomeShellProfileTest : public FocusedProfileTest {
 protected:
  void SetUp() override {
    FocusedProfileTest::SetUp();
    if (HasFatalFailure()) return;
    shell.emplace(bus, QString::fromStdString(applications));
    ASSERT_TRUE(shell->Started()) << shell->Error().toStdString();
  }

  std::optional<PrivateGnomeShell> shell;
};

TEST_F(GnomeShellProfileTest, TheFocusedWindowPicksThePenProfile) {
  ChildProgram agent = Agent(shell->ClientEnvironment(), "GNOME");
  FollowTheFocus([this](const std::string& appId) { return shell->Show(appId); }, agent,
                 "Front application: from the GNOME Shell extension's focused application", [this] { shell->Stop(); });
}

}  // namespace
