#include "SdBusConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeLog.h"
#include "PrivateBus.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"
#include "RawBusPeer.h"
#include "SdBusPendingCalls.h"

namespace {

class SdBusConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(bus_.Started()) << bus_.Error().toStdString();
    mine_ = std::make_unique<SdBusConnection>(log_, clock_, watcher_, bus_.Address().toStdString());
    ASSERT_TRUE(mine_->Connected()) << mine_->Error();
  }
  // A call to the peer; the answer's problem ("" for an answer) once it comes.
  bool Call(const std::string& destination, uint64_t timeoutUsec, std::optional<std::string>& outcome) {
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(mine_->Get(), &raw, destination.c_str(), "/", "org.freedesktop.DBus.Peer",
                                       "Ping") < 0)
      return false;
    SdBusMessage call(raw);
    if (!calls_.Call(mine_->Get(), raw, timeoutUsec,
                     [&outcome](sd_bus_message* reply) { outcome = SdBusPendingCalls::Problem(reply); }))
      return false;
    mine_->Kick();
    return true;
  }

  PrivateBus bus_;
  FakeLog log_;
  QtClock clock_;
  QtFdWatcher watcher_;
  std::unique_ptr<SdBusConnection> mine_;
  SdBusPendingCalls calls_;
};

TEST_F(SdBusConnectionTest, AnswersAndSilenceBothComeBackOnTheLoop) {
  RawBusPeer silent(bus_.Address().toStdString());  // never reads
  const std::string silentName = silent.UniqueName();
  std::optional<std::string> answered, unanswered;
  ASSERT_TRUE(Call(mine_->UniqueName(), 0, answered));  // sd-bus answers a ping itself
  ASSERT_TRUE(Call(silentName, 100'000, unanswered));
  EXPECT_EQ(calls_.Count(), 2u);
  ASSERT_TRUE(SpinUntil([&] { return answered && unanswered; }));
  EXPECT_EQ(*answered, "");
  EXPECT_NE(unanswered->find("NoReply"), std::string::npos) << *unanswered;
  EXPECT_EQ(calls_.Count(), 0u);
}

TEST_F(SdBusConnectionTest, DroppedCallsNeverCallBack) {
  RawBusPeer silent(bus_.Address().toStdString());
  const std::string silentName = silent.UniqueName();
  std::optional<std::string> dropped, later;
  ASSERT_TRUE(Call(silentName, 100'000, dropped));
  calls_.Cancel();
  // This one ends after the dropped one would have.
  ASSERT_TRUE(Call(silentName, 200'000, later));
  ASSERT_TRUE(SpinUntil([&] { return later.has_value(); }));
  EXPECT_FALSE(dropped.has_value());
}

TEST(SdBusConnectionWithoutBus, SaysWhyAndStaysQuiet) {
  EnsureQtApp();
  FakeLog log;
  QtClock clock;
  QtFdWatcher watcher;
  SdBusConnection none(log, clock, watcher, "unix:path=/nonexistent/bus");
  EXPECT_FALSE(none.Connected());
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_FALSE(none.Error().empty());
  EXPECT_TRUE(log.Lines().empty()) << "its owners say what is missing";
}

// The owner that asks hears of the end once, with the connection already gone, and says it
// itself; without one the connection writes the line.
TEST(SdBusConnectionEnding, TheOwnerHearsOnceOrTheConnectionSaysIt) {
  EnsureQtApp();
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "an owner asked" : "nobody asked");
    FakeLog log;
    QtClock clock;
    QtFdWatcher watcher;
    auto bus = std::make_unique<PrivateBus>();
    ASSERT_TRUE(bus->Started()) << bus->Error().toStdString();
    SdBusConnection connection(log, clock, watcher, bus->Address().toStdString());
    ASSERT_FALSE(connection.UniqueName().empty());
    std::vector<std::string> ended;
    bool goneBefore = false;
    if (owned)
      connection.OnEnded([&](const std::string& why) {
        ended.push_back(why);
        goneBefore = connection.Get() == nullptr;
      });
    bus.reset();
    ASSERT_TRUE(SpinUntil([&] { return !connection.Connected(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(connection.Error().empty());
    if (owned) {
      ASSERT_EQ(ended.size(), 1u);
      EXPECT_EQ(ended[0], connection.Error());
      EXPECT_TRUE(goneBefore);
      EXPECT_TRUE(log.Lines().empty());
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].text, "D-Bus: the connection ended (" + connection.Error() + ")");
    }
  }
}

}  // namespace
