#include "WaylandSocketWatch.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <string>

#include "FakeClock.h"
#include "FakeFdWatcher.h"
#include "FakeLoopWait.h"
#include "ScopedEnv.h"
#include "UniqueFd.h"
#include "WaylandEvents.h"

namespace {

constexpr int kTimeoutMs = 10000;

// A socket bound at path, listening or not: what a compositor makes, or leaves when killed.
UniqueFd Bind(const std::string& path, bool listening, int backlog = 4) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  if (::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return UniqueFd();
  if (listening && ::listen(fd.Get(), backlog) != 0) return UniqueFd();
  return fd;
}

class WaylandSocketWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    runtime_ = dir_.filePath(QStringLiteral("run")).toStdString();
    ASSERT_EQ(::mkdir(runtime_.c_str(), 0700), 0);
    socket_ = runtime_ + "/wayland-7";
  }

  // Waits for the watch's descriptor, never longer than the time-out, and hands its readiness
  // to the watch as the loop would; false when nothing came.
  bool Deliver() { return DeliverReady(watcher_, kTimeoutMs); }

  QTemporaryDir dir_;
  std::string runtime_, socket_;
  FakeFdWatcher watcher_;
  FakeClock clock_;
  int attempts_ = 0;
  bool connects_ = false;  // what the owner's attempt answers
  WaylandSocketWatch watch_{watcher_, clock_, dir_.filePath(QStringLiteral("run/wayland-7")).toStdString(), [this] {
                              ++attempts_;
                              return connects_;
                            }};
};

TEST_F(WaylandSocketWatchTest, NoSocketIsNoTryUntilOneIsMade) {
  std::string why;
  ASSERT_TRUE(watch_.Start(why)) << why;
  ASSERT_TRUE(watcher_.Watching(watch_.Fd()));
  clock_.AdvanceBy(3600);
  EXPECT_EQ(attempts_, 0) << "nothing is tried while the socket is not there";
  EXPECT_EQ(clock_.ActiveTimers(), 0u) << "and nothing is timed";

  connects_ = true;
  UniqueFd compositor = Bind(socket_, true);
  ASSERT_TRUE(compositor);
  ASSERT_TRUE(Deliver());
  clock_.AdvanceBy(0);
  EXPECT_EQ(attempts_, 1);
  watch_.Stop();
  EXPECT_FALSE(watch_.Watching());
  EXPECT_EQ(watcher_.Count(), 0u);
  EXPECT_EQ(clock_.ActiveTimers(), 0u);
}

TEST_F(WaylandSocketWatchTest, AFailingSocketIsTriedABoundedNumberOfTimesUntilMadeAnew) {
  // Left by a compositor that was killed: there, and nobody listening.
  UniqueFd stale = Bind(socket_, false);
  ASSERT_TRUE(stale);
  std::string why;
  ASSERT_TRUE(watch_.Start(why)) << why;
  clock_.AdvanceBy(0);
  EXPECT_EQ(attempts_, 1) << "a socket already there is tried on the next turn of the loop";
  clock_.AdvanceBy(3600);
  EXPECT_EQ(attempts_, WaylandSocketWatch::kAttempts);
  EXPECT_EQ(clock_.ActiveTimers(), 0u);

  // A new compositor removes the old socket and binds its own: tried afresh.
  connects_ = true;
  stale.Reset();
  ASSERT_EQ(::unlink(socket_.c_str()), 0);
  UniqueFd compositor = Bind(socket_, true);
  ASSERT_TRUE(compositor);
  ASSERT_TRUE(Deliver());
  clock_.AdvanceBy(0);
  EXPECT_EQ(attempts_, WaylandSocketWatch::kAttempts + 1);

  // A greeting that fails (the owner starts again) waits a little longer each time.
  watch_.Start(why);
  clock_.AdvanceBy(0);
  EXPECT_EQ(attempts_, WaylandSocketWatch::kAttempts + 1);
  clock_.AdvanceBy(WaylandSocketWatch::kFirstRetrySeconds);
  EXPECT_EQ(attempts_, WaylandSocketWatch::kAttempts + 2);
}

TEST_F(WaylandSocketWatchTest, TheRuntimeFolderGoesAndComesBackWithTheSocket) {
  ASSERT_EQ(::rmdir(runtime_.c_str()), 0);
  std::string why;
  ASSERT_TRUE(watch_.Start(why)) << why;
  connects_ = true;
  ASSERT_EQ(::mkdir(runtime_.c_str(), 0700), 0);
  ASSERT_TRUE(Deliver());
  clock_.AdvanceBy(3600);
  EXPECT_EQ(attempts_, 0);
  // The socket in the new folder, now watched.
  UniqueFd compositor = Bind(socket_, true);
  ASSERT_TRUE(compositor);
  ASSERT_TRUE(Deliver());
  clock_.AdvanceBy(0);
  EXPECT_EQ(attempts_, 1);

  // Gone again with the session, and back with the next.
  watch_.Stop();
  compositor.Reset();
  ASSERT_EQ(::unlink(socket_.c_str()), 0);
  ASSERT_TRUE(watch_.Start(why)) << why;
  ASSERT_EQ(::rmdir(runtime_.c_str()), 0);
  ASSERT_TRUE(Deliver());
  ASSERT_EQ(::mkdir(runtime_.c_str(), 0700), 0);
  compositor = Bind(socket_, true);
  ASSERT_TRUE(compositor);
  while (attempts_ < 2 && Deliver()) clock_.AdvanceBy(0);
  EXPECT_EQ(attempts_, 2);
}

// The loop's connect never waits: a compositor that takes no connection now gives none.
TEST_F(WaylandSocketWatchTest, ConnectingOnTheLoopNeverWaits) {
  std::string why;
  EXPECT_FALSE(WaylandConnectNow(socket_, why));
  UniqueFd stale = Bind(socket_, false);
  ASSERT_TRUE(stale);
  EXPECT_FALSE(WaylandConnectNow(socket_, why)) << "nobody listening";
  EXPECT_NE(why.find("no Wayland compositor"), std::string::npos) << why;
  stale.Reset();
  ASSERT_EQ(::unlink(socket_.c_str()), 0);

  // A compositor that accepts nobody: its backlog of one full, the next connect is refused at once.
  UniqueFd busy = Bind(socket_, true, 0);
  ASSERT_TRUE(busy);
  WaylandDisplayPtr first = WaylandConnectNow(socket_, why);
  ASSERT_TRUE(first) << why;
  EXPECT_FALSE(WaylandConnectNow(socket_, why));
  EXPECT_NE(why.find(std::strerror(EAGAIN)), std::string::npos) << why;
}

TEST(WaylandSocketWatch, WhereTheSocketLies) {
  struct Case {
    const char* runtime;  // nullptr: unset
    const char* display;
    const char* path;  // "": nowhere to watch
  } cases[] = {
      {"/run/user/1000", "wayland-1", "/run/user/1000/wayland-1"},
      {"/run/user/1000", "/tmp/elsewhere/wayland-0", "/tmp/elsewhere/wayland-0"},
      {nullptr, "/tmp/elsewhere/wayland-0", "/tmp/elsewhere/wayland-0"},
      {nullptr, "wayland-1", ""},
      {"relative/run", "wayland-1", ""},
  };
  for (const Case& c : cases) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
    EXPECT_EQ(WaylandSocketWatch::SocketPath(c.display), c.path) << c.display;
  }
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  FakeFdWatcher watcher;
  FakeClock clock;
  WaylandSocketWatch watch(watcher, clock, "wayland-1", [] { return true; });
  std::string why;
  EXPECT_FALSE(watch.Start(why));
  EXPECT_NE(why.find("XDG_RUNTIME_DIR"), std::string::npos) << why;
  EXPECT_EQ(watcher.Count(), 0u);
}

}  // namespace
