/*
 * Checks that LogindSystemProcess turns its four-letter requests into calls on the login manager,
 * using a FakeLogind object on a private bus. Send returns before the call has been answered: its
 * result only says whether the request was known and could be sent. The tests therefore spin the
 * event loop until the fake has recorded a call or the log has a line. Unknown requests, a refusal
 * and a missing bus are each expected to leave one log line.
 */
#include "LogindSystemProcess.h"

#include <gtest/gtest.h>

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "FakeLog.h"
#include "PrivateBus.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"

namespace {

// Stands in for systemd-logind's manager object: records each call, or refuses it.
class FakeLogind : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  struct Call {
    std::string method;
    bool interactive;
  };
  std::vector<Call> calls;
  bool refuse = false;

 public slots:
  // Being public slots, these are exported as D-Bus methods under their own names. Renaming one,
  // or changing its bool argument, would stop the calls from reaching it.
  void PowerOff(bool interactive) { Record("PowerOff", interactive); }
  void Reboot(bool interactive) { Record("Reboot", interactive); }
  void Suspend(bool interactive) { Record("Suspend", interactive); }

 private:
  // The call is recorded even when it is refused. sendErrorReply works only inside a slot that was
  // called over D-Bus, which holds for the three callers above, and it takes the place of the
  // normal empty reply.
  void Record(const char* method, bool interactive) {
    calls.push_back({method, interactive});
    if (refuse) sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not in an active session"));
  }
};

class LogindSystemProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    bus_ = std::make_unique<PrivateBus>();
    ASSERT_TRUE(bus_->Started()) << bus_->Error().toStdString();
    QDBusConnection service = bus_->Connect();
    // The object is registered before the name, so that whoever finds the name on the bus also
    // finds the object behind it.
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/login1"), &logind_,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.login1")));
    mine_ = std::make_unique<SdBusConnection>(log_, clock_, watcher_, bus_->Address().toStdString());
    system_ = std::make_unique<LogindSystemProcess>(log_, *mine_);
  }
  void TearDown() override {
    // system_ refers to mine_, and mine_ is connected to the bus, hence this order.
    system_.reset();
    mine_.reset();
    bus_.reset();
  }

  FakeLogind logind_;
  FakeLog log_;
  std::unique_ptr<PrivateBus> bus_;
  QtClock clock_;
  QtFdWatcher watcher_;
  std::unique_ptr<SdBusConnection> mine_;
  std::unique_ptr<LogindSystemProcess> system_;
};

TEST_F(LogindSystemProcessTest, EachRequestCallsItsManagerMethodWithoutAskingTheUser) {
  const struct {
    const char* eventId;
    const char* method;
  } cases[] = {{"shut", "PowerOff"}, {"rest", "Reboot"}, {"slep", "Suspend"}};
  for (const auto& c : cases) {
    // Emptied for each case, or the wait below would end at once on the call of the case before.
    logind_.calls.clear();
    EXPECT_EQ(system_->Send(c.eventId), 0) << c.eventId;
    ASSERT_TRUE(SpinUntil([&] { return !logind_.calls.empty(); })) << c.eventId;
    ASSERT_EQ(logind_.calls.size(), 1u);
    EXPECT_EQ(logind_.calls[0].method, c.method);
    // False tells logind not to ask the user for authorisation but to refuse if it would need to.
    EXPECT_FALSE(logind_.calls[0].interactive);
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(LogindSystemProcessTest, RefusalIsLoggedWhenItArrives) {
  logind_.refuse = true;
  // Still 0 although the call will be refused, because the refusal comes back later as an error
  // reply and can only be logged.
  EXPECT_EQ(system_->Send("shut"), 0);
  ASSERT_TRUE(SpinUntil([&] { return !log_.Lines().empty(); }));
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_NE(log_.Lines()[0].text.find("PowerOff refused: org.freedesktop.DBus.Error.AccessDenied"), std::string::npos)
      << log_.Lines()[0].text;
}

TEST_F(LogindSystemProcessTest, UnknownRequestIsNotSent) {
  EXPECT_EQ(system_->Send("quit"), LogindSystemProcess::kErrorUnknownRequest);
  EXPECT_EQ(system_->Send(""), LogindSystemProcess::kErrorUnknownRequest);
  // One line for each of the two unknown requests, the empty one included.
  EXPECT_EQ(log_.Lines().size(), 2u);
  // A known request sent after them is the first and only one to arrive.
  EXPECT_EQ(system_->Send("rest"), 0);
  // Calls on one connection arrive in order, so had either unknown request been sent, it would be
  // recorded ahead of Reboot.
  ASSERT_TRUE(SpinUntil([&] { return !logind_.calls.empty(); }));
  ASSERT_EQ(logind_.calls.size(), 1u);
  EXPECT_EQ(logind_.calls[0].method, "Reboot");
}

TEST(LogindSystemProcessNoBus, OneLogLineAndAnError) {
  EnsureQtApp();
  FakeLog log;
  {
    QtClock clock;
    QtFdWatcher watcher;
    SdBusConnection none(log, clock, watcher, "unix:path=/nonexistent/bus");
    LogindSystemProcess system(log, none);
    EXPECT_EQ(system.Send("slep"), LogindSystemProcess::kErrorNoSystemProcess);
  }
  // Checked once the connection and the sender are gone, so that lines logged by their destructors
  // would be counted as well.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("\"slep\" not sent: no system bus"), std::string::npos) << log.Lines()[0].text;
}

}  // namespace

#include "LogindSystemProcessTest.moc"
