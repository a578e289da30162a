#include "DBusNotificationCenter.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <memory>
#include <vector>

#include "FakeLog.h"
#include "PlistSamples.h"
#include "PlistToDBus.h"
#include "PrivateBus.h"
#include "QtTestApp.h"

namespace {

const std::string kAction = "Tavrin_Borvale_Func_Action";
const std::string kSetChange = "Tavrin_Borvale_Func_Set_Change";

struct Received {
  std::string name;
  PlistDict userInfo;
};

// Two programs on a private bus: "poster" and "listener", each with its own connection.
class DBusNotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    bus_ = std::make_unique<PrivateBus>();
    ASSERT_TRUE(bus_->Started()) << bus_->Error().toStdString();
    posterBus_ = std::make_unique<QDBusConnection>(bus_->Connect());
    listenerBus_ = std::make_unique<QDBusConnection>(bus_->Connect());
    ASSERT_TRUE(posterBus_->isConnected());
    ASSERT_TRUE(listenerBus_->isConnected());
    poster_ = std::make_unique<DBusNotificationCenter>(posterLog_, *posterBus_);
    listener_ = std::make_unique<DBusNotificationCenter>(listenerLog_, *listenerBus_);
    // A subscription counts once the bus has handled it; until then a post from another
    // connection may overtake it.
    ASSERT_TRUE(PrivateBus::Flush(*posterBus_));
    ASSERT_TRUE(PrivateBus::Flush(*listenerBus_));
  }
  void TearDown() override {
    // Centres first, then connections, then the daemon.
    poster_.reset();
    listener_.reset();
    posterBus_.reset();
    listenerBus_.reset();
    bus_.reset();
  }

  // Records what reaches the listener under this name.
  void Listen(const std::string& name, std::vector<Received>& into) {
    listener_->Observe(name, [&into](const std::string& n, const PlistDict& info) { into.push_back({n, info}); });
  }

  void SendRaw(const QList<QVariant>& args) {
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(DBusNotificationCenter::kPath),
                                                     QString::fromLatin1(DBusNotificationCenter::kInterface),
                                                     QString::fromLatin1(DBusNotificationCenter::kSignal));
    signal.setArguments(args);
    ASSERT_TRUE(posterBus_->send(signal));
  }

  static int CountLines(const FakeLog& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<QDBusConnection> posterBus_, listenerBus_;
  FakeLog posterLog_, listenerLog_;
  std::unique_ptr<DBusNotificationCenter> poster_, listener_;
};

TEST_F(DBusNotificationCenterTest, AnotherProgramReceivesNameAndUserInformation) {
  std::vector<Received> got;
  Listen("Tavrin_Borvale_T_Interface_AddDevice", got);
  poster_->Post("Tavrin_Borvale_T_Interface_AddDevice", PlistDict{{"DeviceID", 305397776}});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].name, "Tavrin_Borvale_T_Interface_AddDevice");
  EXPECT_EQ(got[0].userInfo, (PlistDict{{"DeviceID", 305397776}}));
}

TEST_F(DBusNotificationCenterTest, EveryValueSurvivesTheWire) {
  std::vector<Received> got;
  Listen(kAction, got);
  const PlistDict info = PlistSampleDict();
  poster_->Post(kAction, info);
  poster_->Post(kAction, PlistDict{});
  poster_->Post(kAction, PlistDict{{"deep", NestedArrays(kMaxPlistDBusNesting)}});
  ASSERT_TRUE(SpinUntil([&] { return got.size() == 3; }));
  EXPECT_EQ(got[0].userInfo, info);
  EXPECT_EQ(got[1].userInfo, PlistDict{});
  EXPECT_EQ(got[2].userInfo, (PlistDict{{"deep", NestedArrays(kMaxPlistDBusNesting)}}));
  EXPECT_TRUE(listenerLog_.Lines().empty());
}

TEST_F(DBusNotificationCenterTest, HandlersGetOnlyTheExactNamesTheyObserve) {
  std::vector<Received> actions, setChanges;
  Listen(kAction, actions);
  Listen(kSetChange, setChanges);
  // Another installation's prefix, a longer name, a shorter name, the base name alone.
  for (const char* other : {"Other_Borvale_Func_Action", "Tavrin_Borvale_Func_Action_2", "Tavrin_Borvale_Func",
                            "Func_Action", "tavrin_borvale_func_action"})
    poster_->Post(other, PlistDict{});
  poster_->Post(kSetChange, PlistDict{});
  poster_->Post(kAction, PlistDict{{"n", 1}});
  ASSERT_TRUE(SpinUntil([&] { return !actions.empty(); }));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].name, kAction);
  EXPECT_EQ(actions[0].userInfo, (PlistDict{{"n", 1}}));
  ASSERT_EQ(setChanges.size(), 1u);
  EXPECT_EQ(setChanges[0].name, kSetChange);
}

TEST_F(DBusNotificationCenterTest, ProgramHearsItsOwnPostsOnceAndLater) {
  std::vector<Received> own;
  poster_->Observe(kAction, [&](const std::string& n, const PlistDict& info) { own.push_back({n, info}); });
  poster_->Post(kAction, PlistDict{{"n", 1}});
  EXPECT_TRUE(own.empty());  // not from inside Post
  poster_->Post(kAction, PlistDict{{"n", 2}});
  ASSERT_TRUE(SpinUntil([&] { return own.size() >= 2; }));
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].userInfo, (PlistDict{{"n", 1}}));
  EXPECT_EQ(own[1].userInfo, (PlistDict{{"n", 2}}));
}

TEST_F(DBusNotificationCenterTest, RemovedObserverHearsNothing) {
  std::vector<Received> removed, kept;
  Notifications::ObserverId id =
      listener_->Observe(kAction, [&](const std::string& n, const PlistDict& i) { removed.push_back({n, i}); });
  Listen(kAction, kept);
  listener_->RemoveObserver(id);
  poster_->Post(kAction, PlistDict{});
  ASSERT_TRUE(SpinUntil([&] { return !kept.empty(); }));
  EXPECT_TRUE(removed.empty());
}

TEST_F(DBusNotificationCenterTest, MalformedSignalsAreDroppedWithOneLineEach) {
  std::vector<Received> got;
  Listen(kAction, got);
  const QVariant name = QString::fromStdString(kAction);
  const QVariant path = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/x")));
  const QList<QVariant> malformed[] = {
      {},                                                        // no arguments
      {name},                                                    // no user information
      {42, QVariant(QVariantMap{})},                             // name is no string
      {name, QStringLiteral("DeviceID")},                        // user information is no dictionary
      {name, QVariant(QVariantMap{}), 1},                        // one argument too many
      {name, QVariant(QStringList{QStringLiteral("a")})},        // an array, not a dictionary
      {QString(), QVariant(QVariantMap{})},                      // empty name
      {name, QVariant(QVariantMap{{QStringLiteral("p"), path}})},  // a value that cannot be read
      {name, QVariant(QVariantMap{{QStringLiteral("u"), QVariant(std::numeric_limits<qulonglong>::max())}})},
  };
  for (const auto& args : malformed) SendRaw(args);
  poster_->Post(kAction, PlistDict{{"after", 1}});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].userInfo, (PlistDict{{"after", 1}}));
  EXPECT_EQ(static_cast<size_t>(CountLines(listenerLog_, "dropped")), std::size(malformed));
  EXPECT_EQ(listenerLog_.Lines().size(), std::size(malformed));
}

TEST_F(DBusNotificationCenterTest, MalformedSignalsForOtherNamesAreNotReadAtAll) {
  // Nobody here observes the name: its values are not our business.
  std::vector<Received> got;
  Listen(kAction, got);
  const QVariant path = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/x")));
  SendRaw({QStringLiteral("Tavrin_Borvale_Unknown"), QVariant(QVariantMap{{QStringLiteral("p"), path}})});
  poster_->Post(kAction, PlistDict{});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  EXPECT_TRUE(listenerLog_.Lines().empty());
}

TEST_F(DBusNotificationCenterTest, UserInformationWithoutBusFormIsNotPosted) {
  std::vector<Received> got;
  Listen(kAction, got);
  poster_->Post(kAction, PlistDict{{"when", PlistDate{1.0}}});
  poster_->Post(kAction, PlistDict{{"deep", NestedArrays(kMaxPlistDBusNesting + 1)}});
  poster_->Post(kAction, PlistDict{{"after", 1}});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].userInfo, (PlistDict{{"after", 1}}));
  EXPECT_EQ(CountLines(posterLog_, "not posted"), 2);
}

TEST_F(DBusNotificationCenterTest, HandlerMayRemoveItselfAndPostWhileDelivering) {
  std::vector<Received> got;
  Listen(kSetChange, got);
  int calls = 0;
  Notifications::ObserverId self = 0;
  self = listener_->Observe(kAction, [&](const std::string&, const PlistDict&) {
    ++calls;
    listener_->RemoveObserver(self);
    listener_->Post(kSetChange, PlistDict{});
  });
  poster_->Post(kAction, PlistDict{});
  poster_->Post(kAction, PlistDict{});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  EXPECT_EQ(calls, 1);
}

TEST(DBusNotificationCenterWithoutBus, SaysSoOnceAndStaysQuiet) {
  EnsureQtApp();
  FakeLog log;
  {
    QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                         QStringLiteral("notifications-without-bus"));
    ASSERT_FALSE(none.isConnected());
    DBusNotificationCenter center(log, none);
    int calls = 0;
    center.Observe(kAction, [&](const std::string&, const PlistDict&) { ++calls; });
    center.Post(kAction, PlistDict{{"n", 1}});
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("notifications-without-bus"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
