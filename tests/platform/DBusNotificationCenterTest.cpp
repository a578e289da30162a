#include "DBusNotificationCenter.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QProcess>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "FakeLog.h"
#include "PlistSamples.h"
#include "PlistToSdBus.h"
#include "PrivateBus.h"
#include "ProcProcessInspector.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"
#include "SenderGate.h"

namespace {

const std::string kAction = "Tavrin_Borvale_Func_Action";
const std::string kSetChange = "Tavrin_Borvale_Func_Set_Change";
const QString kAgentName = QString::fromLatin1(DBusNotificationCenter::kAgentBusName);

struct Received {
  std::string name;
  PlistDict userInfo;
};

// A program of the suite: its centre on the private bus, driven by the Qt loop.
struct Program {
  explicit Program(const PrivateBus& bus) : center(log, clock, watcher, bus.Address().toStdString()) {}
  FakeLog log;
  QtClock clock;
  QtFdWatcher watcher;
  // Declared last, so it is built after the log, clock and watcher it is given and destroyed
  // before them.
  DBusNotificationCenter center;
};

// What a program of another kind (any Qt D-Bus client) sees of the signal.
class RawSignals : public QObject {
  Q_OBJECT
 public:
  std::vector<QDBusMessage> messages;
 public slots:
  // Declared as a slot because QDBusConnection::connect finds it through the SLOT string. Taking
  // the whole QDBusMessage gives the tests the signature as well as the arguments.
  void OnSignal(const QDBusMessage& message) { messages.push_back(message); }
};

// Two programs on a private bus, "poster" and "listener", and a raw Qt D-Bus connection for
// what the suite's own centre would never send.
class DBusNotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    bus_ = std::make_unique<PrivateBus>();
    ASSERT_TRUE(bus_->Started()) << bus_->Error().toStdString();
    raw_ = std::make_unique<QDBusConnection>(bus_->Connect());
    ASSERT_TRUE(raw_->isConnected());
    poster_ = std::make_unique<Program>(*bus_);
    listener_ = std::make_unique<Program>(*bus_);
    // With both connections proved here, a message that does not arrive later cannot be put down
    // to a program that never reached the bus.
    ASSERT_TRUE(poster_->center.Connected());
    ASSERT_TRUE(listener_->center.Connected());
  }
  void TearDown() override {
    // The programs and the raw connection go before the bus they are connected to.
    poster_.reset();
    listener_.reset();
    raw_.reset();
    bus_.reset();
  }

  // Records what reaches the listener under this name; returns once the bus holds the
  // subscription.
  void Listen(const std::string& name, std::vector<Received>& into) {
    // The handler keeps a reference to the vector and is not removed here, so the vector has to
    // stay alive for as long as the loop runs.
    listener_->center.Observe(name,
                              [&into](const std::string& n, const PlistDict& info) { into.push_back({n, info}); });
    // D-Bus does not keep signals for later subscribers, so a post made before this point could be
    // lost. A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(SpinUntil([&] { return listener_->center.Listening(); }));
  }

  // The arguments are sent as given, without any check, so a test can produce signatures and
  // values that the centre would refuse to post.
  void SendRaw(const QList<QVariant>& args) {
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(DBusNotificationCenter::kPath),
                                                     QString::fromLatin1(DBusNotificationCenter::kInterface),
                                                     QString::fromLatin1(DBusNotificationCenter::kSignal));
    signal.setArguments(args);
    ASSERT_TRUE(raw_->send(signal));
  }

  // Gives the unique connection name of the owner, or an empty string when nobody owns the name,
  // since a failed reply yields a default value. The tests poll it to see a change of owner.
  QString OwnerOf(const QString& name) { return raw_->interface()->serviceOwner(name).value(); }

  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<QDBusConnection> raw_;
  std::unique_ptr<Program> poster_, listener_;
};

TEST_F(DBusNotificationCenterTest, AnotherProgramReceivesNameAndUserInformation) {
  std::vector<Received> got;
  Listen("Tavrin_Borvale_T_Interface_AddDevice", got);
  poster_->center.Post("Tavrin_Borvale_T_Interface_AddDevice", PlistDict{{"DeviceID", 305397776}});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].name, "Tavrin_Borvale_T_Interface_AddDevice");
  EXPECT_EQ(got[0].userInfo, (PlistDict{{"DeviceID", 305397776}}));
}

TEST_F(DBusNotificationCenterTest, EveryValueSurvivesTheWire) {
  std::vector<Received> got;
  Listen(kAction, got);
  const PlistDict info = PlistSampleDict();
  poster_->center.Post(kAction, info);
  poster_->center.Post(kAction, PlistDict{});
  // Exactly at the nesting limit, which must still pass; one level more is refused by the poster
  // in UserInformationWithoutBusFormIsNotPosted.
  poster_->center.Post(kAction, PlistDict{{"deep", NestedArrays(kMaxPlistDBusNesting)}});
  ASSERT_TRUE(SpinUntil([&] { return got.size() == 3; }));
  EXPECT_EQ(got[0].userInfo, info);
  EXPECT_EQ(got[1].userInfo, PlistDict{});
  EXPECT_EQ(got[2].userInfo, (PlistDict{{"deep", NestedArrays(kMaxPlistDBusNesting)}}));
  EXPECT_TRUE(listener_->log.Lines().empty());
}

// The wire format is what the suite has always sent: other programs (and older builds of
// ours, which used Qt D-Bus) read it unchanged.
TEST_F(DBusNotificationCenterTest, TheSignalLooksAsItAlwaysDidOnTheWire) {
  RawSignals seen;
  // The empty service name matches any sender, so the poster's unique name need not be known.
  ASSERT_TRUE(raw_->connect(QString(), QString::fromLatin1(DBusNotificationCenter::kPath),
                            QString::fromLatin1(DBusNotificationCenter::kInterface),
                            QString::fromLatin1(DBusNotificationCenter::kSignal), &seen,
                            SLOT(OnSignal(QDBusMessage))));
  // The subscription and the post travel over different connections, between which the bus
  // promises no order. Flushing first makes sure that the subscription is in place before the
  // signal is sent.
  ASSERT_TRUE(PrivateBus::Flush(*raw_));
  // One entry for each kind of value. 305397776 fits in 32 bits and has to travel as an Int, while
  // 1 << 40 is 1099511627776 and needs a LongLong.
  poster_->center.Post(kAction, PlistDict{{"n", 305397776},
                                          {"big", int64_t{1} << 40},
                                          {"r", 0.5},
                                          {"b", true},
                                          {"s", "x"},
                                          {"data", PlistData{1, 2}},
                                          {"list", PlistArray{1}},
                                          {"dict", PlistDict{{"k", "v"}}}});
  ASSERT_TRUE(SpinUntil([&] { return !seen.messages.empty(); }));
  const QDBusMessage& m = seen.messages[0];
  EXPECT_EQ(m.signature(), QStringLiteral("sa{sv}"));
  ASSERT_EQ(m.arguments().size(), 2);
  EXPECT_EQ(m.arguments()[0].toString().toStdString(), kAction);
  const QDBusArgument info = m.arguments()[1].value<QDBusArgument>();
  QVariantMap map;
  // This unpacks the outer dictionary only. Nested containers stay as QDBusArgument, which is why
  // the list and the dict are checked by their signatures below.
  info >> map;
  EXPECT_EQ(map.value(QStringLiteral("n")).metaType().id(), QMetaType::Int);
  EXPECT_EQ(map.value(QStringLiteral("n")).toInt(), 305397776);
  EXPECT_EQ(map.value(QStringLiteral("big")).metaType().id(), QMetaType::LongLong);
  EXPECT_EQ(map.value(QStringLiteral("r")).metaType().id(), QMetaType::Double);
  EXPECT_EQ(map.value(QStringLiteral("b")).metaType().id(), QMetaType::Bool);
  EXPECT_EQ(map.value(QStringLiteral("s")).metaType().id(), QMetaType::QString);
  EXPECT_EQ(map.value(QStringLiteral("data")).metaType().id(), QMetaType::QByteArray);
  EXPECT_EQ(map.value(QStringLiteral("list")).value<QDBusArgument>().currentSignature(), QStringLiteral("av"));
  EXPECT_EQ(map.value(QStringLiteral("dict")).value<QDBusArgument>().currentSignature(), QStringLiteral("a{sv}"));
}

TEST_F(DBusNotificationCenterTest, HandlersGetOnlyTheExactNamesTheyObserve) {
  std::vector<Received> actions, setChanges;
  Listen(kAction, actions);
  Listen(kSetChange, setChanges);
  // Another installation's prefix, a longer name, a shorter name, the base name alone.
  for (const char* other : {"Other_Borvale_Func_Action", "Tavrin_Borvale_Func_Action_2", "Tavrin_Borvale_Func",
                            "Func_Action", "tavrin_borvale_func_action"})
    poster_->center.Post(other, PlistDict{});
  poster_->center.Post(kSetChange, PlistDict{});
  poster_->center.Post(kAction, PlistDict{{"n", 1}});
  // The kAction post went out last from a single sender. Once it is here, the five other names and
  // the kSetChange post have been dealt with, so the exact counts below are final.
  ASSERT_TRUE(SpinUntil([&] { return !actions.empty(); }));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].name, kAction);
  EXPECT_EQ(actions[0].userInfo, (PlistDict{{"n", 1}}));
  ASSERT_EQ(setChanges.size(), 1u);
  EXPECT_EQ(setChanges[0].name, kSetChange);
}

TEST_F(DBusNotificationCenterTest, ProgramHearsItsOwnPostsOnceAndLater) {
  std::vector<Received> own;
  poster_->center.Observe(kAction, [&](const std::string& n, const PlistDict& info) { own.push_back({n, info}); });
  ASSERT_TRUE(SpinUntil([&] { return poster_->center.Listening(); }));
  poster_->center.Post(kAction, PlistDict{{"n", 1}});
  EXPECT_TRUE(own.empty());  // not from inside Post
  poster_->center.Post(kAction, PlistDict{{"n", 2}});
  // Waits for two or more rather than exactly two, so that a surplus delivery fails the count
  // below instead of letting the wait run out.
  ASSERT_TRUE(SpinUntil([&] { return own.size() >= 2; }));
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].userInfo, (PlistDict{{"n", 1}}));
  EXPECT_EQ(own[1].userInfo, (PlistDict{{"n", 2}}));
}

TEST_F(DBusNotificationCenterTest, RemovedObserverHearsNothing) {
  std::vector<Received> removed, kept;
  Notifications::ObserverId id =
      listener_->center.Observe(kAction, [&](const std::string& n, const PlistDict& i) { removed.push_back({n, i}); });
  Listen(kAction, kept);
  listener_->center.RemoveObserver(id);
  poster_->center.Post(kAction, PlistDict{});
  // The second observer of the same name proves that the signal has arrived. Without it, an empty
  // vector could just mean that the signal is still on its way.
  ASSERT_TRUE(SpinUntil([&] { return !kept.empty(); }));
  EXPECT_TRUE(removed.empty());
}

TEST_F(DBusNotificationCenterTest, MalformedSignalsAreDroppedWithRateLimitedLines) {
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
  // Encoded by Qt D-Bus, as other senders do: read as the suite's own.
  SendRaw({name, QVariant(QVariantMap{{QStringLiteral("after"), 1},
                                      {QStringLiteral("u"), QVariant(4000000000u)},
                                      {QStringLiteral("as"), QStringList{QStringLiteral("a")}}})});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].userInfo, (PlistDict{{"after", 1}, {"u", int64_t{4000000000}}, {"as", PlistArray{"a"}}}));
  // The first few are written, the rest only counted.
  EXPECT_EQ(listener_->log.Count("dropped a signal"), 5u);
  EXPECT_EQ(listener_->log.Lines().size(), 5u);
}

TEST_F(DBusNotificationCenterTest, MalformedSignalsForOtherNamesAreNotReadAtAll) {
  // Nobody here observes the name: its values are not our business.
  std::vector<Received> got;
  Listen(kAction, got);
  const QVariant path = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/x")));
  // Under an observed name an object path costs a log line, as the test above shows. Here the name
  // is looked at first, so the value is never reached.
  SendRaw({QStringLiteral("Tavrin_Borvale_Unknown"), QVariant(QVariantMap{{QStringLiteral("p"), path}})});
  poster_->center.Post(kAction, PlistDict{});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  EXPECT_TRUE(listener_->log.Lines().empty());
}

TEST_F(DBusNotificationCenterTest, OversizedUserInformationIsDroppedUnread) {
  std::vector<Received> got;
  Listen(kAction, got);
  const size_t bound = DBusNotificationCenter::kMaxUserInfoBytes;
  PlistDict many;
  for (int i = 0; i < 8000; ++i) many.emplace("k" + std::to_string(i), i);
  poster_->center.Post(kAction, PlistDict{{"s", std::string(bound, 'x')}});
  poster_->center.Post(kAction, many);
  poster_->center.Post(kAction, PlistDict{{"s", std::string(bound - 100, 'x')}});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].userInfo.at("s").StringValue().size(), bound - 100);
  EXPECT_EQ(listener_->log.Count("user information larger than 65536 bytes"), 2u);
}

TEST_F(DBusNotificationCenterTest, UserInformationWithoutBusFormIsNotPosted) {
  std::vector<Received> got;
  Listen(kAction, got);
  poster_->center.Post(kAction, PlistDict{{"when", PlistDate{1.0}}});
  poster_->center.Post(kAction, PlistDict{{"deep", NestedArrays(kMaxPlistDBusNesting + 1)}});
  poster_->center.Post(kAction, PlistDict{{"nul", std::string("a\0b", 3)}});
  poster_->center.Post(kAction, PlistDict{{"after", 1}});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].userInfo, (PlistDict{{"after", 1}}));
  EXPECT_EQ(poster_->log.Count("not posted"), 3u);
}

TEST_F(DBusNotificationCenterTest, HandlerMayRemoveItselfAndPostWhileDelivering) {
  std::vector<Received> got;
  Listen(kSetChange, got);
  int calls = 0;
  // Captured by reference because the id is known only once Observe has returned. That is soon
  // enough, as the handler runs later, from the loop.
  Notifications::ObserverId self = 0;
  self = listener_->center.Observe(kAction, [&](const std::string&, const PlistDict&) {
    ++calls;
    // The lambda goes on using its captures after this call, so the centre has to keep a handler
    // alive until it returns, even when its observer is already removed.
    listener_->center.RemoveObserver(self);
    listener_->center.Post(kSetChange, PlistDict{});
  });
  poster_->center.Post(kAction, PlistDict{});
  poster_->center.Post(kAction, PlistDict{});
  ASSERT_TRUE(SpinUntil([&] { return !got.empty(); }));
  // The handler took itself off during the first post, so the second one leaves the count at 1.
  EXPECT_EQ(calls, 1);
}

TEST_F(DBusNotificationCenterTest, ARestrictedNameIsHeardOnlyFromTheOwnerOfTheBusName) {
  // The poster plays the agent; a second program and the raw connection are anybody else.
  poster_->center.OwnName(DBusNotificationCenter::kAgentBusName);
  Program other(*bus_);
  listener_->center.AcceptOnlyFrom(kAction, DBusNotificationCenter::kAgentBusName);
  std::vector<Received> actions, setChanges;
  Listen(kAction, actions);
  Listen(kSetChange, setChanges);
  ASSERT_TRUE(SpinUntil([&] { return !OwnerOf(kAgentName).isEmpty(); }));

  // A forged owner change is no owner change.
  QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/DBus"),
                                                   QStringLiteral("org.freedesktop.DBus"),
                                                   QStringLiteral("NameOwnerChanged"));
  forged << kAgentName << OwnerOf(kAgentName) << raw_->baseService();
  ASSERT_TRUE(raw_->send(forged));
  SendRaw({QString::fromStdString(kAction), QVariant(QVariantMap{{QStringLiteral("from"), QStringLiteral("raw")}})});
  other.center.Post(kAction, PlistDict{{"from", "other"}});
  other.center.Post(kSetChange, PlistDict{{"from", "other"}});  // not restricted
  poster_->center.Post(kAction, PlistDict{{"from", "agent"}});
  ASSERT_TRUE(SpinUntil([&] { return !actions.empty() && !setChanges.empty(); }));
  // The three senders' messages arrive in no set order: wait until both refusals are heard.
  EXPECT_TRUE(SpinUntil([&] {
    return listener_->log.Count("is accepted only from the owner of org.tavrin.TabletSuite.PenBridge") == 2u;
  }));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].userInfo, (PlistDict{{"from", "agent"}}));

  // The agent goes; the next owner is who is heard.
  other.center.OwnName(DBusNotificationCenter::kAgentBusName);
  ASSERT_TRUE(SpinUntil([&] { return OwnerOf(kAgentName).isEmpty() == false; }));
  const QString first = OwnerOf(kAgentName);
  poster_.reset();
  ASSERT_TRUE(SpinUntil([&] { return !OwnerOf(kAgentName).isEmpty() && OwnerOf(kAgentName) != first; }));
  other.center.Post(kAction, PlistDict{{"from", "new owner"}});
  ASSERT_TRUE(SpinUntil([&] { return actions.size() == 2; }));
  EXPECT_EQ(actions[1].userInfo, (PlistDict{{"from", "new owner"}}));
}

TEST_F(DBusNotificationCenterTest, AGatedNameIsHeardOnlyFromTheProgramTheBusCredentialsShow) {
  // This test program plays the settings window, whose own changes it hears, and an impostor
  // holding the agent's name, whose functions it must not hear.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  ProcProcessInspector processes;
  SenderGate agentOnly(listener_->log, listener_->clock, processes, SUITE_BIN_DIR "/T_PenBridge");
  SenderGate selfOnly(listener_->log, listener_->clock, processes, self);
  listener_->center.AcceptOnlyFromProgram(kAction, agentOnly);
  listener_->center.AcceptOnlyFromProgram(kSetChange, selfOnly);
  std::vector<Received> actions, setChanges;
  Listen(kAction, actions);
  Listen(kSetChange, setChanges);
  poster_->center.OwnName(DBusNotificationCenter::kAgentBusName);
  ASSERT_TRUE(SpinUntil([&] { return !OwnerOf(kAgentName).isEmpty(); }));

  // Another process of this user, of another program.
  QProcess busctl;
  busctl.start(QStringLiteral("busctl"),
               {QStringLiteral("--address=") + bus_->Address(), QStringLiteral("emit"),
                QString::fromLatin1(DBusNotificationCenter::kPath), QString::fromLatin1(DBusNotificationCenter::kInterface),
                QString::fromLatin1(DBusNotificationCenter::kSignal), QStringLiteral("sa{sv}"),
                QString::fromStdString(kAction), QStringLiteral("1"), QStringLiteral("from"), QStringLiteral("s"),
                QStringLiteral("busctl")});
  ASSERT_TRUE(busctl.waitForFinished(10000));
  ASSERT_EQ(busctl.exitCode(), 0) << busctl.readAllStandardError().toStdString();
  // Then a flood from the name's owner, and a change from it that the other gate lets through.
  constexpr int kFlood = 3000;
  for (int i = 0; i < kFlood; ++i) poster_->center.Post(kAction, PlistDict{{"n", i}});
  poster_->center.Post(kSetChange, PlistDict{{"from", "self"}});
  ASSERT_TRUE(SpinUntil([&] { return !setChanges.empty(); }, 60000));
  EXPECT_EQ(setChanges[0].userInfo, (PlistDict{{"from", "self"}}));
  EXPECT_TRUE(actions.empty());
  // One line for each peer, naming the program found.
  EXPECT_EQ(listener_->log.Count("not heard from"), 2u);
  EXPECT_EQ(listener_->log.Count("its program is " + self), 1u);
}

TEST_F(DBusNotificationCenterTest, OwningANameTakesItFromAnOwnerThatAllowsItAndKeepsIt) {
  // The raw connection takes the name first and allows replacement, so OwnName succeeds only if it
  // asks to replace an existing owner.
  ASSERT_TRUE(raw_->interface()->registerService(kAgentName, QDBusConnectionInterface::DontQueueService,
                                                 QDBusConnectionInterface::AllowReplacement));
  ASSERT_EQ(OwnerOf(kAgentName), raw_->baseService());
  poster_->center.OwnName(DBusNotificationCenter::kAgentBusName);
  ASSERT_TRUE(SpinUntil([&] { return OwnerOf(kAgentName) != raw_->baseService(); }));
  const QString agent = OwnerOf(kAgentName);
  EXPECT_FALSE(agent.isEmpty());
  // Nobody takes it back.
  QDBusConnection other = bus_->Connect();
  // A request to replace succeeds only when the current owner allowed it on taking the name. The
  // failure shows that the centre's OwnName does not allow it.
  auto reply = other.interface()->registerService(kAgentName, QDBusConnectionInterface::ReplaceExistingService,
                                                  QDBusConnectionInterface::AllowReplacement);
  EXPECT_NE(reply.value(), QDBusConnectionInterface::ServiceRegistered);
  EXPECT_EQ(OwnerOf(kAgentName), agent);
}

TEST(DBusNotificationCenterWithoutBus, SaysSoOnceAndStaysQuiet) {
  EnsureQtApp();
  FakeLog log;
  QtClock clock;
  QtFdWatcher watcher;
  {
    DBusNotificationCenter center(log, clock, watcher, "unix:path=/nonexistent/bus");
    EXPECT_FALSE(center.Connected());
    int calls = 0;
    center.Observe(kAction, [&](const std::string&, const PlistDict&) { ++calls; });
    center.Post(kAction, PlistDict{{"n", 1}});
    // A program hears its own posts from the loop, so one turn of it would bring out a delivery
    // made without the bus.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
  }
  // The centre is gone by now, so the single line covers its whole life: the failed connection,
  // Observe, Post and the shutdown.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(DBusNotificationCenterWhenTheBusGoes, SaysSoOnceAndLetsGoOfEverything) {
  EnsureQtApp();
  auto bus = std::make_unique<PrivateBus>();
  ASSERT_TRUE(bus->Started()) << bus->Error().toStdString();
  Program program(*bus);
  program.center.OwnName(DBusNotificationCenter::kAgentBusName);
  program.center.AcceptOnlyFrom(kAction, DBusNotificationCenter::kAgentBusName);
  int calls = 0;
  program.center.Observe(kAction, [&](const std::string&, const PlistDict&) { ++calls; });
  ASSERT_TRUE(program.center.Listening());
  bus.reset();
  ASSERT_TRUE(SpinUntil([&] { return !program.center.Connected(); }));
  EXPECT_FALSE(program.center.Listening());
  program.center.Observe(kSetChange, [&](const std::string&, const PlistDict&) { ++calls; });
  program.center.Post(kAction, PlistDict{});
  program.center.OwnName(DBusNotificationCenter::kAgentBusName);
  QCoreApplication::processEvents();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(program.center.Listening());
  EXPECT_EQ(program.log.Count("Notifications: the bus connection ended ("), 1u);
  EXPECT_EQ(program.log.Count("D-Bus:"), 0u) << "the centre says it, in its own words";
}

}  // namespace

#include "DBusNotificationCenterTest.moc"
