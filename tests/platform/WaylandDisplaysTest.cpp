#include "WaylandDisplays.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeClock.h"
#include "FakeFdWatcher.h"
#include "FakeLog.h"
#include "FakeLoopWait.h"
#include "PrivateSway.h"
#include "QtTestApp.h"

namespace {

constexpr int kTimeoutMs = 30000;

TEST(WaylandDisplays, NoCompositorIsNoLayout) {
  FakeLog log;
  WaylandDisplays displays(log, "/nonexistent/wayland-9");
  std::string why;
  EXPECT_FALSE(displays.Connect(why));
  EXPECT_NE(why.find("no Wayland compositor"), std::string::npos) << why;
  FakeFdWatcher watcher;
  FakeClock clock;
  EXPECT_FALSE(displays.Listen(watcher, clock));
  EXPECT_TRUE(displays.ActiveDisplays().empty());
}

// sway's headless output, resized and then gone with sway.
TEST(WaylandDisplays, FollowsTheOutputAndKeepsTheLastLayoutWhenTheCompositorGoes) {
  EnsureQtApp();
  PrivateSway sway;
  ASSERT_TRUE(sway.Started()) << sway.Error().toStdString();
  FakeLog log;
  FakeFdWatcher watcher;
  FakeClock clock;
  WaylandDisplays displays(log, sway.Display());
  std::string why;
  ASSERT_TRUE(displays.Connect(why)) << why;
  ASSERT_TRUE(displays.Listen(watcher, clock));
  const std::vector<CGRectF> first = displays.ActiveDisplays();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].x, 0);
  EXPECT_EQ(first[0].y, 0);
  EXPECT_GT(first[0].width, 0);
  int changes = 0;
  displays.OnChange([&] { ++changes; });

  auto waitFor = [&](const std::function<bool()>& done) { return PumpUntil(watcher, done, kTimeoutMs); };
  QString error;
  ASSERT_TRUE(sway.Command(QStringLiteral("output * mode --custom 1000x700"), &error)) << error.toStdString();
  ASSERT_TRUE(waitFor([&] {
    const auto now = displays.ActiveDisplays();
    return now.size() == 1 && now[0].width == 1000 && now[0].height == 700;
  }));
  EXPECT_GE(changes, 1);

  const int fd = displays.Fd();
  sway.Stop();
  ASSERT_TRUE(waitFor([&] { return displays.Fd() < 0; }));
  EXPECT_FALSE(watcher.Watching(fd) && watcher.Count() > 1) << "only the socket's folder is watched";
  EXPECT_TRUE(log.Contains("Displays: the Wayland compositor is gone")) << "one line";
  const auto kept = displays.ActiveDisplays();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].width, 1000);
}

}  // namespace
