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
  FollowTheFocus([this](const std::string& appId) { return sway.Show(appId); }, agent,
                 "Front application: from the compositor's foreign-toplevel list", [this] { sway.Stop(); });
}

TEST_F(WaylandProfileTest, TheAgentOutlivesItsCompositorOnTheGlobalProfile) {
  Show("com.example.Sketch");
  ChildProgram agent = Agent(sway.ClientEnvironment(), "sway");
  ASSERT_TRUE(agent.Start());
  const size_t sketch = NextForwarded(kProfiled, 0);
  ASSERT_NE(sketch, std::string::npos) << agent.Output();

  sway.Stop();
  ASSERT_TRUE(WaitUntil([&] { return agent.Said("the Wayland connection was lost"); }, kTimeoutMs)) << agent.Output();
  const size_t global = NextForwarded(kGlobal, sketch);
  ASSERT_NE(global, std::string::npos) << agent.Output();
  // From then on only the global profile acts, and the agent goes on.
  OnlyFrom(kGlobal, global, agent);
  EXPECT_TRUE(agent.Running()) << agent.Output();
  EXPECT_TRUE(agent.Said("no application in front from now on")) << agent.Output();

  ASSERT_TRUE(agent.Terminate(kTimeoutMs)) << agent.Output();
  EXPECT_TRUE(agent.ExitedNormally()) << agent.Output();
  EXPECT_EQ(agent.ExitCode(), 0) << agent.Output();
}

}  // namespace
