#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeLog.h"
#include "PrivateSway.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"
#include "WaylandDisplays.h"
#include "WlrActiveWindow.h"

namespace {

constexpr int kTimeoutMs = 30000;

// The agent's two Wayland clients, the displays' layout and the front application, on the
// program's own loop against a real sway that goes and comes back on the same socket.
struct Clients {
  explicit Clients(const std::string& display) : displays(log, display), window(watcher, clock, log, display) {}

  bool Active(const std::string& appId) {
    ActiveWindowNames names;
    return window.Current(names) && names.appId == appId;
  }
  bool Layout(float width, float height) const {
    const std::vector<CGRectF> now = displays.ActiveDisplays();
    return now.size() == 1 && now[0].x == 0 && now[0].y == 0 && now[0].width == width && now[0].height == height;
  }

  FakeLog log;
  QtFdWatcher watcher;
  QtClock clock;
  WaylandDisplays displays;
  WlrActiveWindow window;
};

enum class Ending { Terminated, Killed };

class WaylandComebackTest : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(sway_.Started()) << sway_.Error().toStdString();
  }
  void Show(const std::string& appId) {
    QString error;
    PrivateSway::Window client = sway_.Show(appId, &error);
    ASSERT_TRUE(client) << appId << ": " << error.toStdString();
    windows_.push_back(std::move(client));
  }
  void Mode(const char* mode) {
    QString error;
    ASSERT_TRUE(sway_.Command(QStringLiteral("output * mode --custom ") + QLatin1String(mode), &error))
        << error.toStdString();
  }

  PrivateSway sway_;
  std::vector<PrivateSway::Window> windows_;
};

TEST_P(WaylandComebackTest, TheLayoutAndTheFrontApplicationFollowTheCompositorThatComesBack) {
  Clients clients(sway_.Display());
  std::string why;
  ASSERT_TRUE(clients.displays.Connect(why)) << why;
  ASSERT_TRUE(clients.displays.Listen(clients.watcher, clients.clock));
  ASSERT_TRUE(clients.window.Start(why)) << why;
  Mode("1000x700");
  Show("org.example.Sketch");
  ASSERT_TRUE(SpinUntil([&] { return clients.Layout(1000, 700) && clients.Active("org.example.Sketch"); }, kTimeoutMs));

  const std::string socket = sway_.Display();
  if (GetParam() == Ending::Killed)
    sway_.Kill();
  else
    sway_.Stop();
  ASSERT_TRUE(SpinUntil([&] { return !clients.displays.Live() && !clients.window.Live(); }, kTimeoutMs));
  ActiveWindowNames names;
  EXPECT_FALSE(clients.window.Current(names)) << "no application in front";
  EXPECT_TRUE(clients.Layout(1000, 700)) << "the last layout stays";
  EXPECT_TRUE(clients.log.Contains("Displays: the Wayland compositor is gone"));
  EXPECT_TRUE(clients.log.Contains("Front application: the Wayland connection was lost"));
  windows_.clear();

  ASSERT_TRUE(sway_.Restart()) << sway_.Error().toStdString();
  ASSERT_EQ(sway_.Display(), socket) << "the same socket";
  ASSERT_TRUE(SpinUntil([&] { return clients.displays.Live() && clients.window.Live(); }, kTimeoutMs))
      << "taken up again";
  EXPECT_FALSE(clients.window.Current(names)) << "the new desktop has no window yet";
  EXPECT_TRUE(clients.log.Contains("Displays: a Wayland compositor has come on its socket"));
  EXPECT_TRUE(clients.log.Contains("Front application: a Wayland compositor has come on its socket"));
  Mode("1280x720");
  Show("plain-tool");
  EXPECT_TRUE(SpinUntil([&] { return clients.Layout(1280, 720) && clients.Active("plain-tool"); }, kTimeoutMs));
  EXPECT_EQ(clients.log.Count("Wayland"), 4u) << "one line per loss and per return, for each client";
}

INSTANTIATE_TEST_SUITE_P(Ending, WaylandComebackTest, ::testing::Values(Ending::Terminated, Ending::Killed),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                           return info.param == Ending::Killed ? "Killed" : "Terminated";
                         });

TEST_F(WaylandComebackTest, ClientsStartedWithoutTheirCompositorTakeItUpWhenItComes) {
  const std::string socket = sway_.Display();
  sway_.Stop();
  Clients clients(socket);
  std::string why;
  ASSERT_FALSE(clients.displays.Connect(why));
  ASSERT_TRUE(clients.displays.NoCompositor()) << why;
  ASSERT_TRUE(clients.displays.Await(clients.watcher, clients.clock, {CGRectF{0, 0, 640, 480}}, why)) << why;
  ASSERT_FALSE(clients.window.Start(why));
  ASSERT_TRUE(clients.window.NoCompositor()) << why;
  ASSERT_TRUE(clients.window.Await(why)) << why;
  EXPECT_TRUE(clients.Layout(640, 480)) << "the layout meanwhile";

  ASSERT_TRUE(sway_.Restart()) << sway_.Error().toStdString();
  ASSERT_EQ(sway_.Display(), socket);
  Mode("1000x700");
  Show("org.example.Sketch");
  EXPECT_TRUE(SpinUntil([&] { return clients.Layout(1000, 700) && clients.Active("org.example.Sketch"); }, kTimeoutMs));
}

}  // namespace
