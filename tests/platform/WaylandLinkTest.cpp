#include "WaylandLink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "FakeFdWatcher.h"
#include "FakeLog.h"
#include "FakeLoopWait.h"
#include "PrivateSway.h"
#include "QtTestApp.h"

namespace {

constexpr int kTimeoutMs = 30000;

// An owner that asks for nothing and says what each answer of the greeting means.
struct Owner : WaylandLink::Owner {
  void Opened(wl_display*) override { ++opened; }
  WaylandLink::Greeting Greeted(int n) override {
    answers.push_back(n);
    return n < answersWanted ? WaylandLink::Greeting::AskAgain : last;
  }
  void TakenUp() override { ++takenUp; }
  void Dropped() override { ++dropped; }
  void Lost(const std::string& error, bool isWaiting, const std::string&) override {
    losses.push_back(error);
    waiting = isWaiting;
  }

  int answersWanted = 2;
  WaylandLink::Greeting last = WaylandLink::Greeting::Done;
  int opened = 0, takenUp = 0, dropped = 0;
  std::vector<int> answers;
  std::vector<std::string> losses;
  bool waiting = false;
};

// The link on a real sway, its descriptors polled by the test and handed to the watcher as
// the loop would, its tries on virtual time.
class WaylandLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(sway_.Started()) << sway_.Error().toStdString();
  }

  // Until done() holds, never longer than the time-out.
  bool Pump(const std::function<bool()>& done) {
    return PumpUntil(
        watcher_,
        [&] {
          clock_.AdvanceBy(0);
          return done();
        },
        kTimeoutMs);
  }

  PrivateSway sway_;
  FakeFdWatcher watcher_;
  FakeClock clock_;
  FakeLog log_;
  Owner owner_;
};

TEST_F(WaylandLinkTest, AGreetingOfNoUseIsDroppedAndTriedAgainOnlyOnANewSocket) {
  const std::string socket = sway_.Display();
  sway_.Stop();
  WaylandLink link(owner_, log_, socket, "test");
  std::string why;
  ASSERT_FALSE(link.Connect(why));
  EXPECT_TRUE(link.NoCompositor());
  ASSERT_TRUE(link.Await(watcher_, clock_, why)) << why;

  owner_.answersWanted = 1;
  owner_.last = WaylandLink::Greeting::Useless;
  ASSERT_TRUE(sway_.Restart()) << sway_.Error().toStdString();
  ASSERT_TRUE(Pump([&] { return owner_.dropped == 1; }));
  EXPECT_EQ(owner_.opened, 1);
  EXPECT_EQ(owner_.answers, std::vector<int>{1});
  EXPECT_EQ(link.Fd(), -1);
  EXPECT_FALSE(link.Live());
  clock_.AdvanceBy(3600);
  EXPECT_EQ(owner_.opened, 1) << "the same compositor is not asked again";
  EXPECT_TRUE(owner_.losses.empty()) << "nothing in use was lost";

  owner_.answersWanted = 2;
  owner_.last = WaylandLink::Greeting::Done;
  ASSERT_TRUE(sway_.Restart()) << sway_.Error().toStdString();
  ASSERT_TRUE(Pump([&] { return link.Live(); })) << "a new compositor on the socket is";
  EXPECT_EQ(owner_.opened, 2);
  EXPECT_EQ(owner_.answers, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(owner_.takenUp, 1);
}

TEST_F(WaylandLinkTest, AConnectionInUseThatBreaksIsLostOnceAndWaitedFor) {
  WaylandLink link(owner_, log_, sway_.Display(), "test");
  std::string why;
  ASSERT_TRUE(link.Connect(why)) << why;
  ASSERT_TRUE(link.Live());
  ASSERT_TRUE(link.Follow(watcher_, clock_));
  EXPECT_EQ(owner_.opened, 1);
  EXPECT_TRUE(owner_.answers.empty()) << "a connection made at start-up has no greeting of ours";

  sway_.Kill();
  ASSERT_TRUE(Pump([&] { return !owner_.losses.empty(); }));
  EXPECT_EQ(owner_.dropped, 1);
  EXPECT_TRUE(owner_.waiting);
  EXPECT_FALSE(owner_.losses.front().empty());
  // The socket a killed compositor leaves behind: a few tries, then rest.
  clock_.AdvanceBy(3600);
  EXPECT_EQ(owner_.opened, 1) << "nobody listens there";
  EXPECT_EQ(owner_.losses.size(), 1u);
  EXPECT_EQ(watcher_.Count(), 1u) << "only the socket's folder is watched";
}

}  // namespace
