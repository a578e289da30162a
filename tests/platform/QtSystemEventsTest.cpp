#include "QtSystemEvents.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <memory>

#include "FakeLog.h"
#include "PrivateBus.h"
#include "QtTestApp.h"

namespace {

QDBusMessage PrepareForSleep(const QVariant& arg) {
  QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                   QStringLiteral("org.freedesktop.login1.Manager"),
                                                   QStringLiteral("PrepareForSleep"));
  signal << arg;
  return signal;
}

// A private bus stands in for the system bus; one connection plays the login manager.
class QtSystemEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    bus_ = std::make_unique<PrivateBus>();
    ASSERT_TRUE(bus_->Started()) << bus_->Error().toStdString();
    login_ = std::make_unique<QDBusConnection>(bus_->Connect());
    other_ = std::make_unique<QDBusConnection>(bus_->Connect());
    ASSERT_TRUE(login_->isConnected());
    ASSERT_TRUE(login_->registerService(QStringLiteral("org.freedesktop.login1")));
    QDBusConnection eventsBus = bus_->Connect();
    events_ = std::make_unique<QtSystemEvents>(log_, eventsBus);
    // The subscription must reach the bus before the login manager speaks.
    ASSERT_TRUE(PrivateBus::Flush(eventsBus));
    events_->OnWake([this] { ++wakes_; });
  }
  void TearDown() override {
    events_.reset();
    login_.reset();
    other_.reset();
    bus_.reset();
  }

  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<QDBusConnection> login_, other_;
  FakeLog log_;
  std::unique_ptr<QtSystemEvents> events_;
  int wakes_ = 0;
};

TEST_F(QtSystemEventsTest, WakeIsTheEndOfSleepOnly) {
  ASSERT_TRUE(login_->send(PrepareForSleep(true)));
  ASSERT_TRUE(login_->send(PrepareForSleep(QStringLiteral("false"))));  // not the login manager's form
  ASSERT_TRUE(login_->send(PrepareForSleep(false)));
  ASSERT_TRUE(SpinUntil([&] { return wakes_ > 0; }));
  EXPECT_EQ(wakes_, 1);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(QtSystemEventsTest, OtherSendersCannotFakeAWake) {
  ASSERT_TRUE(other_->send(PrepareForSleep(false)));
  ASSERT_TRUE(PrivateBus::Flush(*other_));
  ASSERT_TRUE(login_->send(PrepareForSleep(false)));
  ASSERT_TRUE(SpinUntil([&] { return wakes_ > 0; }));
  // Give the impostor's signal, which the bus handled first, every chance to arrive.
  ASSERT_TRUE(login_->send(PrepareForSleep(false)));
  ASSERT_TRUE(SpinUntil([&] { return wakes_ > 1; }));
  EXPECT_EQ(wakes_, 2);
}

TEST(QtSystemEventsWithoutBus, LogsOnceAndNeverFires) {
  EnsureQtApp();
  FakeLog log;
  {
    QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/system_bus_socket"),
                                                         QStringLiteral("system-events-without-bus"));
    QtSystemEvents events(log, none);
    int wakes = 0;
    events.OnWake([&] { ++wakes; });
    QCoreApplication::processEvents();
    EXPECT_EQ(wakes, 0);
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("system-events-without-bus"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("no system bus"), std::string::npos);
}

}  // namespace
