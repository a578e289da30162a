#include "WlrActiveWindow.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <QProcess>
#include <functional>
#include <memory>

#include "FakeClock.h"
#include "FakeFdWatcher.h"
#include "FakeLog.h"
#include "FakeLoopWait.h"
#include "NamedFrontApplication.h"
#include "PrivateSway.h"
#include "QtTestApp.h"

namespace {

constexpr int kTimeoutMs = 30000;

TEST(WlrActiveWindow, NoCompositorIsNoSource) {
  FakeFdWatcher watcher;
  FakeClock clock;
  FakeLog log;
  WlrActiveWindow window(watcher, clock, log, "/nonexistent/wayland-9");
  std::string why;
  EXPECT_FALSE(window.Start(why));
  EXPECT_NE(why.find("no Wayland compositor"), std::string::npos) << why;
  EXPECT_EQ(watcher.Count(), 0u);
  ActiveWindowNames names;
  EXPECT_FALSE(window.Current(names));
}

// sway on its headless backend, our own small clients as its windows, focus moved with
// swaymsg: the backend follows the compositor's events.
class WlrDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    sway_ = std::make_unique<PrivateSway>();
    ASSERT_TRUE(sway_->Started()) << sway_->Error().toStdString();
    window_ = std::make_unique<WlrActiveWindow>(watcher_, clock_, log_, sway_->Display());
    std::string why;
    ASSERT_TRUE(window_->Start(why)) << why;
    ASSERT_TRUE(watcher_.Watching(window_->Fd()));
  }
  void TearDown() override {
    clients_.clear();
    window_.reset();
    sway_.reset();
  }

  void Show(const std::string& appId) {
    QString error;
    PrivateSway::Window client = sway_->Show(appId, &error);
    ASSERT_TRUE(client) << appId << ": " << error.toStdString();
    clients_.push_back(std::move(client));
  }

  // Waits on what the window watches, never longer than the time-out, until done() holds;
  // each readiness goes through the watcher, as on the event loop.
  bool WaitFor(const std::function<bool()>& done) { return PumpUntil(watcher_, done, kTimeoutMs); }
  bool Active(const std::string& appId) {
    return WaitFor([&] {
      ActiveWindowNames names;
      return window_->Current(names) && names.appId == appId;
    });
  }

  std::unique_ptr<PrivateSway> sway_;
  FakeFdWatcher watcher_;
  FakeClock clock_;
  FakeLog log_;
  std::unique_ptr<WlrActiveWindow> window_;
  std::vector<PrivateSway::Window> clients_;
};

TEST_F(WlrDesktopTest, FollowsTheFocusedToplevel) {
  ActiveWindowNames names;
  EXPECT_FALSE(window_->Current(names)) << "an empty desktop has no active window";

  Show("org.example.Sketch");
  ASSERT_TRUE(Active("org.example.Sketch")) << "a new window takes the focus";
  Show("plain-tool");
  ASSERT_TRUE(Active("plain-tool"));

  QString error;
  ASSERT_TRUE(sway_->Focus("org.example.Sketch", &error)) << error.toStdString();
  ASSERT_TRUE(Active("org.example.Sketch"));
  ASSERT_TRUE(sway_->Focus("plain-tool", &error)) << error.toStdString();
  ASSERT_TRUE(Active("plain-tool"));

  // The focused window closes: the focus, and the answer, go back to the other one.
  clients_.back()->kill();
  clients_.back()->waitForFinished(kTimeoutMs);
  ASSERT_TRUE(Active("org.example.Sketch"));
}

TEST_F(WlrDesktopTest, NamesTheApplicationAsOnX11) {
  CreatorCodeTable codes;
  codes.Set("org.example.Sketch", CreatorCodeTable::FourCharCode("SKCH"));
  DesktopEntryIndex entries;
  entries.Add("org.example.Sketch", "");
  entries.Add("org.example.Paint", "paint-main");
  NamedFrontApplication front(*window_, codes, entries);
  struct Case {
    const char* appId;
    const char* identifier;
    uint32_t creator;
  } cases[] = {
      {"org.example.Sketch", "org.example.Sketch", CreatorCodeTable::FourCharCode("SKCH")},
      {"paint-main", "org.example.Paint", 0},  // an app_id that is a class, through the entry
      {"plain-tool", "plain-tool", 0},         // no entry, no code: unprofiled
  };
  for (const Case& c : cases) {
    Show(c.appId);
    ASSERT_TRUE(Active(c.appId)) << c.appId;
    std::string identifier;
    uint32_t creator = 7;
    ASSERT_TRUE(front.Current(identifier, creator)) << c.appId;
    EXPECT_EQ(identifier, c.identifier);
    EXPECT_EQ(creator, c.creator) << c.appId;
  }
}

TEST_F(WlrDesktopTest, NoFocusedWindowIsNoApplicationInFront) {
  NamedFrontApplication front(*window_, CreatorCodeTable{}, DesktopEntryIndex{});
  std::string identifier;
  uint32_t creator = 0;
  EXPECT_FALSE(front.Current(identifier, creator));
  EXPECT_TRUE(front.NoneInFront()) << "an empty desktop";

  Show("org.example.Sketch");
  ASSERT_TRUE(Active("org.example.Sketch"));
  ASSERT_TRUE(front.Current(identifier, creator));
  EXPECT_FALSE(front.NoneInFront());

  QString error;
  ASSERT_TRUE(sway_->Command(QStringLiteral("workspace 9"), &error)) << error.toStdString();
  ASSERT_TRUE(WaitFor([&] { return !front.Current(identifier, creator); })) << "an empty workspace";
  EXPECT_TRUE(front.NoneInFront());

  sway_->Stop();
  pollfd p{window_->Fd(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, kTimeoutMs), 1);
  watcher_.Fire(p.fd);
  EXPECT_FALSE(front.Current(identifier, creator));
  EXPECT_TRUE(front.NoneInFront()) << "the compositor gone";
}

TEST_F(WlrDesktopTest, CompositorGoneIsUnknownAndUnwatched) {
  Show("org.example.Sketch");
  ASSERT_TRUE(Active("org.example.Sketch"));
  const int fd = window_->Fd();
  sway_->Stop();
  // The hang-up makes the descriptor readable; reading it finds the connection gone.
  pollfd p{fd, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, kTimeoutMs), 1);
  watcher_.Fire(fd);
  EXPECT_FALSE(watcher_.Watching(fd) && watcher_.Count() > 1) << "only the socket's folder is watched";
  EXPECT_EQ(window_->Fd(), -1);
  ActiveWindowNames names;
  EXPECT_FALSE(window_->Current(names));
  EXPECT_TRUE(log_.Contains("the Wayland connection was lost"));
}

}  // namespace
