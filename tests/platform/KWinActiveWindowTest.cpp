#include "KWinActiveWindow.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QMutex>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>
#include <memory>
#include <optional>

#include "FakeClock.h"
#include "FakeLog.h"
#include "PrivateBus.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"
#include "RawBusPeer.h"
#include "ServiceThread.h"

namespace {

// Answers as KWin's scripting interface does (org.kde.KWin /Scripting): loadScript gives the
// script's id, or whatever the test sets as the answer.
class FakeKWinScripting : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")

 public:
  void SetLoadAnswer(const QVariant& answer) {
    QMutexLocker lock(&mutex_);
    loadAnswer_ = answer;
  }
  // loadScript answers only when told to, as a busy KWin would.
  void HoldLoads() {
    QMutexLocker lock(&mutex_);
    holdLoads_ = true;
  }
  bool LoadHeld() {
    QMutexLocker lock(&mutex_);
    return held_.has_value();
  }
  void AnswerHeldLoad() {
    QMutexLocker lock(&mutex_);
    holdLoads_ = false;
    if (held_) heldConnection_->send(held_->createReply(QVariant(7)));
    held_.reset();
  }
  QStringList Calls() {
    QMutexLocker lock(&mutex_);
    return calls_;
  }
  QString ScriptPath() {
    QMutexLocker lock(&mutex_);
    return path_;
  }

 public slots:
  int loadScript(const QString& path, const QString& plugin) {
    QMutexLocker lock(&mutex_);
    calls_.append(QStringLiteral("loadScript ") + plugin);
    path_ = path;
    if (holdLoads_) {
      setDelayedReply(true);
      held_ = message();
      heldConnection_ = connection();
      return 0;
    }
    if (loadAnswer_.metaType() == QMetaType::fromType<int>()) return loadAnswer_.toInt();
    setDelayedReply(true);
    connection().send(message().createReply(loadAnswer_));
    return 0;
  }
  void start() {
    QMutexLocker lock(&mutex_);
    calls_.append(QStringLiteral("start"));
  }
  bool unloadScript(const QString& plugin) {
    QMutexLocker lock(&mutex_);
    calls_.append(QStringLiteral("unloadScript ") + plugin);
    return true;
  }

 private:
  QMutex mutex_;
  QVariant loadAnswer_ = QVariant(7);
  bool holdLoads_ = false;
  std::optional<QDBusMessage> held_;
  std::optional<QDBusConnection> heldConnection_;
  QStringList calls_;
  QString path_;
};

class KWinActiveWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(bus_.Started()) << bus_.Error().toStdString();
    mine_ = Connection();
    window_ = std::make_unique<KWinActiveWindow>(log_, clock_, *mine_);
  }
  // A connection of the program, on the Qt loop the test turns.
  std::unique_ptr<SdBusConnection> Connection() {
    return std::make_unique<SdBusConnection>(log_, loopClock_, watcher_, bus_.Address().toStdString());
  }
  void OfferKWin() {
    services_.Adopt(scripting_);
    ASSERT_TRUE(kwin_.registerObject(QStringLiteral("/Scripting"), &scripting_, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(kwin_.registerService(QStringLiteral("org.kde.KWin")));
  }
  // What the loaded script does in KWin: call back the name written into it.
  QString Receiver() {
    QFile script(scripting_.ScriptPath());
    if (!script.open(QIODevice::ReadOnly)) return {};
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("var receiver = \"([^\"]+)\"")).match(QString::fromUtf8(script.readAll()));
    return match.captured(1);
  }
  QDBusPendingCall Report(QDBusConnection& from, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(Receiver(), QString::fromLatin1(KWinActiveWindow::kPath),
                                                       QString::fromLatin1(KWinActiveWindow::kInterface),
                                                       QStringLiteral("WindowActivated"));
    call.setArguments(arguments);
    return from.asyncCall(call);
  }
  bool Answers(const ActiveWindowNames& expected) {
    return SpinUntil([&] {
      ActiveWindowNames names;
      return window_->Current(names) && names.appId == expected.appId && names.className == expected.className &&
             names.instance == expected.instance;
    });
  }
  // Waits for the answer to a call; the call's error name, empty when it was taken.
  static std::string Outcome(QDBusPendingCall call) {
    QDBusPendingCallWatcher watcher(call);
    SpinUntil([&] { return watcher.isFinished(); });
    return watcher.isError() ? watcher.error().name().toStdString() : std::string();
  }

  PrivateBus bus_;
  QDBusConnection kwin_ = bus_.Connect();
  FakeKWinScripting scripting_;
  ServiceThread services_;
  FakeLog log_;
  FakeClock clock_;  // the log's rate
  QtClock loopClock_;
  QtFdWatcher watcher_;
  std::unique_ptr<SdBusConnection> mine_;
  std::unique_ptr<KWinActiveWindow> window_;
};

TEST_F(KWinActiveWindowTest, ScriptReportsTheActiveWindow) {
  OfferKWin();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;
  EXPECT_EQ(scripting_.Calls(), (QStringList{QStringLiteral("unloadScript tabletsuite-active-window"),
                                             QStringLiteral("loadScript tabletsuite-active-window"),
                                             QStringLiteral("start")}));
  ActiveWindowNames names;
  EXPECT_FALSE(window_->Current(names)) << "nothing before the script's first report";
  ASSERT_FALSE(Receiver().isEmpty());

  ASSERT_EQ(Outcome(Report(kwin_, {QStringLiteral("org.kde.krita"), QStringLiteral("krita"), QStringLiteral("krita")})), "");
  EXPECT_TRUE(Answers({"org.kde.krita", "krita", "krita"}));
  ASSERT_EQ(Outcome(Report(kwin_, {QString(), QStringLiteral("Scribus"), QStringLiteral("scribus")})), "");
  EXPECT_TRUE(Answers({"", "Scribus", "scribus"}));
  // No active window (the desktop itself, or all windows gone).
  ASSERT_EQ(Outcome(Report(kwin_, {QString(), QString(), QString()})), "");
  EXPECT_FALSE(window_->Current(names));

  window_.reset();
  EXPECT_TRUE(SpinUntil([&] { return scripting_.Calls().back() == QStringLiteral("unloadScript tabletsuite-active-window"); }));
}

TEST_F(KWinActiveWindowTest, OnlyKWinReportsAndOnlyInItsShape) {
  OfferKWin();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;
  ASSERT_EQ(Outcome(Report(kwin_, {QStringLiteral("org.kde.krita"), QStringLiteral("krita"), QStringLiteral("krita")})), "");
  ASSERT_TRUE(Answers({"org.kde.krita", "krita", "krita"}));

  QDBusConnection stranger = bus_.Connect();
  EXPECT_EQ(Outcome(Report(stranger, {QStringLiteral("evil"), QStringLiteral("evil"), QStringLiteral("evil")})),
            "org.freedesktop.DBus.Error.AccessDenied");
  EXPECT_NE(Outcome(Report(kwin_, {42, QStringLiteral("krita"), QStringLiteral("krita")})), "");
  EXPECT_NE(Outcome(Report(kwin_, {QStringLiteral("only one")})), "");
  EXPECT_TRUE(Answers({"org.kde.krita", "krita", "krita"})) << "unchanged";
}

TEST_F(KWinActiveWindowTest, ANewKWinGetsTheScriptAgain) {
  OfferKWin();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;
  ASSERT_EQ(Outcome(Report(kwin_, {QStringLiteral("org.kde.krita"), QStringLiteral("krita"), QStringLiteral("krita")})), "");
  ASSERT_TRUE(Answers({"org.kde.krita", "krita", "krita"}));

  // KWin restarts: the old one's word no longer holds, and the new one has no script.
  ASSERT_TRUE(kwin_.unregisterService(QStringLiteral("org.kde.KWin")));
  QDBusConnection restarted = bus_.Connect();
  ASSERT_TRUE(restarted.registerObject(QStringLiteral("/Scripting"), &scripting_, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(restarted.registerService(QStringLiteral("org.kde.KWin")));
  ASSERT_TRUE(SpinUntil([&] { return scripting_.Calls().count(QStringLiteral("start")) == 2; })) << "loaded again";
  ActiveWindowNames names;
  EXPECT_FALSE(window_->Current(names));
  EXPECT_EQ(Outcome(Report(kwin_, {QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old")})),
            "org.freedesktop.DBus.Error.AccessDenied");
  ASSERT_EQ(Outcome(Report(restarted, {QStringLiteral("org.gimp.GIMP"), QStringLiteral("gimp"), QStringLiteral("gimp")})), "");
  EXPECT_TRUE(Answers({"org.gimp.GIMP", "gimp", "gimp"}));
}

TEST_F(KWinActiveWindowTest, ARestartedKWinIsNotWaitedFor) {
  OfferKWin();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;
  scripting_.HoldLoads();
  ASSERT_TRUE(kwin_.unregisterService(QStringLiteral("org.kde.KWin")));
  QDBusConnection restarted = bus_.Connect();
  ASSERT_TRUE(restarted.registerObject(QStringLiteral("/Scripting"), &scripting_, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(restarted.registerService(QStringLiteral("org.kde.KWin")));
  ASSERT_TRUE(SpinUntil([&] { return scripting_.LoadHeld(); }));

  // While KWin sits on the load, the loop goes on: a report of the new KWin is taken.
  ASSERT_EQ(Outcome(Report(restarted, {QStringLiteral("org.gimp.GIMP"), QStringLiteral("gimp"), QStringLiteral("gimp")})), "");
  EXPECT_TRUE(Answers({"org.gimp.GIMP", "gimp", "gimp"}));
  scripting_.AnswerHeldLoad();
  ASSERT_TRUE(SpinUntil([&] { return scripting_.Calls().count(QStringLiteral("start")) == 2; }));
  EXPECT_FALSE(log_.Contains("does not answer"));
}

TEST_F(KWinActiveWindowTest, OwnerChangesAreLoggedRateLimited) {
  OfferKWin();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;
  // Anybody may take and drop the name, as often as it likes.
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(kwin_.unregisterService(QStringLiteral("org.kde.KWin")));
    ASSERT_TRUE(kwin_.registerService(QStringLiteral("org.kde.KWin")));
  }
  // The bus hands us the name's changes before this later call of the same connection, so
  // once it is answered every change has been handled. The last KWin is heard.
  ASSERT_EQ(Outcome(Report(kwin_, {QStringLiteral("org.kde.krita"), QStringLiteral("krita"), QStringLiteral("krita")})), "");
  EXPECT_TRUE(Answers({"org.kde.krita", "krita", "krita"}));
  ASSERT_TRUE(SpinUntil([&] { return scripting_.Calls().count(QStringLiteral("start")) >= 2; })) << "and loaded again";
  auto kwinLines = [&] {
    int n = 0;
    for (const FakeLog::Line& line : log_.Lines()) n += line.text.find("KWin") != std::string::npos;
    return n;
  };
  EXPECT_EQ(kwinLines(), 5);
  clock_.AdvanceBy(60);
  EXPECT_TRUE(log_.Contains("more such lines suppressed")) << "the rest is counted in one line";
  EXPECT_EQ(kwinLines(), 6);
}

TEST_F(KWinActiveWindowTest, NoKWinOrAnOddAnswerIsNoSource) {
  std::string why;
  EXPECT_FALSE(window_->Start(why));
  EXPECT_EQ(why, "KWin is not on the session bus");

  OfferKWin();
  struct Case {
    QVariant answer;
    const char* reason;
  } cases[] = {
      {QVariant(-1), "KWin refuses the script (-1)"},
      {QVariant(QStringLiteral("7")), "KWin answers loadScript with (s), not (i)"},
  };
  for (const Case& c : cases) {
    scripting_.SetLoadAnswer(c.answer);
    std::unique_ptr<SdBusConnection> connection = Connection();
    KWinActiveWindow window(log_, clock_, *connection);
    why.clear();
    EXPECT_FALSE(window.Start(why));
    EXPECT_EQ(why, c.reason);
  }
}

TEST_F(KWinActiveWindowTest, AFloodOfStrangersLeavesKWinHeard) {
  OfferKWin();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;
  ASSERT_EQ(Outcome(Report(kwin_, {QStringLiteral("org.kde.krita"), QStringLiteral("krita"), QStringLiteral("krita")})), "");
  ASSERT_TRUE(Answers({"org.kde.krita", "krita", "krita"}));

  // The loop does not turn while a stranger sends, as when the agent is busy with a tablet.
  constexpr int kFlood = 20000;
  RawBusPeer stranger(bus_.Address().toStdString());
  const std::string evil(1000, 'e');
  ASSERT_TRUE(stranger.Calls(kFlood, Receiver().toStdString(), KWinActiveWindow::kPath, KWinActiveWindow::kInterface,
                             "WindowActivated", [&](sd_bus_message* m) {
                               return sd_bus_message_append(m, "sss", evil.c_str(), evil.c_str(), evil.c_str()) >= 0;
                             }));
  QElapsedTimer heard;
  heard.start();
  QDBusPendingCall report =
      Report(kwin_, {QStringLiteral("org.gimp.GIMP"), QStringLiteral("gimp"), QStringLiteral("gimp")});
  const bool followed = SpinUntil(
      [&] {
        ActiveWindowNames names;
        return window_->Current(names) && names.appId == "org.gimp.GIMP";
      },
      120000);
  std::printf("%d stranger calls: KWin %s after %lld ms, %zu log lines\n", kFlood, followed ? "heard" : "NOT heard",
              static_cast<long long>(heard.elapsed()), log_.Lines().size());
  EXPECT_TRUE(followed);
  EXPECT_EQ(Outcome(report), "");
  EXPECT_LE(log_.Lines().size(), 6u);
}

}  // namespace

#include "KWinActiveWindowTest.moc"
