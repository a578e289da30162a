/*
 * Checks that LogindSystemEvents calls its wake handler when the login manager signals the end of
 * sleep, and at no other time. The fixture sets up a private bus with a connection that owns the
 * login manager's name, another that doesn't, and the SdBusConnection under test, and counts wakes
 * in wakes_. Signals arrive only while the event loop turns, so the tests send first and then spin
 * until the count moves. To show that something was ignored, they send a genuine wake after it and
 * check that the count holds nothing extra.
 */
#include "LogindSystemEvents.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <memory>

#include "FakeLog.h"
#include "LoopPing.h"
#include "PrivateBus.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"
#include "RawBusPeer.h"

namespace {

constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kInterface = "org.freedesktop.login1.Manager";

// Takes a QVariant rather than a bool so that a test can also send an argument of the wrong type.
QDBusMessage PrepareForSleep(const QVariant& arg) {
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                                   QStringLiteral("PrepareForSleep"));
  signal << arg;
  return signal;
}

// A private bus stands in for the system bus; one connection plays the login manager.
class LogindSystemEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    bus_ = std::make_unique<PrivateBus>();
    ASSERT_TRUE(bus_->Started()) << bus_->Error().toStdString();
    login_ = std::make_unique<QDBusConnection>(bus_->Connect());
    other_ = std::make_unique<QDBusConnection>(bus_->Connect());
    ASSERT_TRUE(login_->isConnected());
    ASSERT_TRUE(login_->registerService(QStringLiteral("org.freedesktop.login1")));
    // The subscription is on the bus once the constructor returns.
    mine_ = std::make_unique<SdBusConnection>(log_, clock_, watcher_, bus_->Address().toStdString());
    events_ = std::make_unique<LogindSystemEvents>(log_, *mine_);
    events_->OnWake([this] { ++wakes_; });
  }
  void TearDown() override {
    // Taken down in order of use: events_ holds a reference to mine_, which is connected to the
    // bus, so each goes before what it relies on.
    events_.reset();
    mine_.reset();
    login_.reset();
    other_.reset();
    bus_.reset();
  }

  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<QDBusConnection> login_, other_;
  FakeLog log_;
  QtClock clock_;
  QtFdWatcher watcher_;
  std::unique_ptr<SdBusConnection> mine_;
  std::unique_ptr<LogindSystemEvents> events_;
  int wakes_ = 0;
};

TEST_F(LogindSystemEventsTest, WakeIsTheEndOfSleepOnly) {
  // True announces sleep and the string has the wrong type, so only the third signal counts. All
  // three come from one connection and arrive in order, so once the wake is seen the first two
  // have been dealt with.
  ASSERT_TRUE(login_->send(PrepareForSleep(true)));
  ASSERT_TRUE(login_->send(PrepareForSleep(QStringLiteral("false"))));  // not the login manager's form
  ASSERT_TRUE(login_->send(PrepareForSleep(false)));
  ASSERT_TRUE(SpinUntil([&] { return wakes_ > 0; }));
  EXPECT_EQ(wakes_, 1);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(LogindSystemEventsTest, OtherSendersCannotFakeAWake) {
  ASSERT_TRUE(other_->send(PrepareForSleep(false)));
  // Makes sure that the bus has the impostor's signal before the genuine one is sent. The two
  // connections have no order between them otherwise.
  ASSERT_TRUE(PrivateBus::Flush(*other_));
  ASSERT_TRUE(login_->send(PrepareForSleep(false)));
  ASSERT_TRUE(SpinUntil([&] { return wakes_ > 0; }));
  // Give the impostor's signal, which the bus handled first, every chance to arrive.
  ASSERT_TRUE(login_->send(PrepareForSleep(false)));
  ASSERT_TRUE(SpinUntil([&] { return wakes_ > 1; }));
  EXPECT_EQ(wakes_, 2);
}

TEST_F(LogindSystemEventsTest, AFloodOfStrangersLeavesTheLoginManagerHeard) {
  // The loop does not turn while a stranger signals wakes and calls us.
  constexpr int kFlood = 10000;
  RawBusPeer stranger(bus_->Address().toStdString());
  // Appends the boolean false, the same argument as a real wake, so only the sender tells these
  // messages apart.
  auto awake = [](sd_bus_message* m) { return sd_bus_message_append(m, "b", 0) >= 0; };
  ASSERT_TRUE(stranger.Signals(kFlood, kPath, kInterface, "PrepareForSleep", awake));
  // Unlike the signals, these calls are addressed straight to the connection under test by its
  // unique name.
  ASSERT_TRUE(stranger.Calls(kFlood, mine_->UniqueName(), kPath, kInterface, "PrepareForSleep", awake));
  ASSERT_TRUE(login_->send(PrepareForSleep(false)));
  ASSERT_TRUE(PrivateBus::Flush(*login_));
  // The long limit leaves time to work through the backlog that built up while the loop stood
  // still.
  ASSERT_TRUE(SpinUntil([&] { return wakes_ > 0; }, 120000));
  // wakes_ > 0 alone would not show that the flood is over. After this ping is answered, all that
  // was queued before it has been handled and the count can be trusted to be exact.
  ASSERT_TRUE(Handled(*bus_, mine_->UniqueName()));
  EXPECT_EQ(wakes_, 1);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST(LogindSystemEventsWithoutBus, LogsOnceAndNeverFires) {
  EnsureQtApp();
  FakeLog log;
  QtClock clock;
  QtFdWatcher watcher;
  {
    SdBusConnection none(log, clock, watcher, "unix:path=/nonexistent/system_bus_socket");
    LogindSystemEvents events(log, none);
    int wakes = 0;
    events.OnWake([&] { ++wakes; });
    QCoreApplication::processEvents();
    EXPECT_EQ(wakes, 0);
  }
  // Read after the inner scope has ended, so a second line logged during destruction would fail
  // this too.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("no system bus"), std::string::npos);
}

}  // namespace
