#include <gtest/gtest.h>

#include <QProcess>
#include <string>
#include <vector>

#include "FocusedProfileTest.h"
#include "platform/PrivateSway.h"

namespace {

// On a headless sway session.
class WaylandProfileTest : public FocusedProfileTest {
 protected:
  void SetUp() override {
    FocusedProfileTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sway.Started()) << sway.Error().toStdString();
  }

  void Show(const std::string& appId) {
    QString error;
    PrivateSway::Window client = sway.Show(appId, &error);
    ASSERT_TRUE(client) << appId << ": " << error.toStdString();
    clients.push_back(std::move(client));
  }

  PrivateSway sway;
  std::vector<PrivateSway::Window> clients;
};

TEST_F(WaylandProfileTest, TheFocusedWindowPicksThePenProfile) {
  ChildProgram agent = Agent(sway.ClientEnvironment(), "sway");
  ASSERT_NO_FATAL_FAILURE(FollowTheFocus([this](const std::string& appId) { return sway.Show(appId); }, agent,
                                         "Front application: from the compositor's foreign-toplevel list",
                                         [this] { sway.Stop(); }));
  // The compositor's end is told as such, and the agent goes on on the global profile.
  EXPECT_TRUE(agent.Said("the Wayland connection was lost")) << agent.Output();
  EXPECT_TRUE(agent.Said("no application in front from now on")) << agent.Output();
}

TEST_F(WaylandProfileTest, TheAgentTakesUpTheCompositorThatComesBackOnItsSocket) {
  Show("com.example.Sketch");
  ChildProgram agent = Agent(sway.ClientEnvironment(), "sway");
  ASSERT_TRUE(agent.Start());
  const size_t sketch = NextForwarded(kProfiled, 0);
  ASSERT_NE(sketch, std::string::npos) << agent.Output();

  // Killed: its socket stays behind until the next compositor takes the name.
  sway.Kill();
  ASSERT_TRUE(WaitUntil([&] { return agent.Said("the Wayland connection was lost"); }, kTimeoutMs)) << agent.Output();
  const size_t global = NextForwarded(kGlobal, sketch);
  ASSERT_NE(global, std::string::npos) << agent.Output();
  clients.clear();

  ASSERT_TRUE(sway.Restart()) << sway.Error().toStdString();
  Show("com.example.Sketch");
  ASSERT_TRUE(WaitUntil([&] { return agent.Said("Front application: a Wayland compositor has come on its socket"); },
                        kTimeoutMs))
      << agent.Output();
  const size_t again = NextForwarded(kProfiled, global);
  ASSERT_NE(again, std::string::npos) << "the new compositor's focused window\n" << agent.Output();
  EXPECT_TRUE(agent.Running()) << agent.Output();
  EXPECT_EQ(agent.Times("the Wayland connection was lost"), 1u) << agent.Output();
  EXPECT_EQ(agent.Times("a Wayland compositor has come on its socket"), 1u) << agent.Output();

  ExpectCleanExit(agent);
}

TEST_F(WaylandProfileTest, TheAgentStartedBeforeItsCompositorTakesItUpWhenItComes) {
  sway.Stop();
  ChildProgram agent = Agent(sway.ClientEnvironment(), "sway");
  ASSERT_TRUE(agent.Start());
  const size_t global = NextForwarded(kGlobal, 0);
  ASSERT_NE(global, std::string::npos) << agent.Output();
  EXPECT_TRUE(agent.SaidInOrder(
      {"Front application: unknown", "the compositor's foreign-toplevel list is taken up when a compositor comes"}))
      << agent.Output();

  ASSERT_TRUE(sway.Restart()) << sway.Error().toStdString();
  Show("com.example.Sketch");
  const size_t sketch = NextForwarded(kProfiled, global);
  ASSERT_NE(sketch, std::string::npos) << agent.Output();
  EXPECT_TRUE(agent.Said("Front application: a Wayland compositor has come on its socket")) << agent.Output();

  ExpectCleanExit(agent);
}

}  // namespace
