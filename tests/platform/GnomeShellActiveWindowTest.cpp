#include "GnomeShellActiveWindow.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QMutex>
#include <cstdio>
#include <memory>

#include "FakeClock.h"
#include "FakeLog.h"
#include "LoopPing.h"
#include "PrivateBus.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"
#include "RawBusPeer.h"
#include "ServiceThread.h"

namespace {

// Answers as the suite's GNOME Shell extension does, on a connection that owns
// org.gnome.Shell: GetFocusedApp() gives the focused application's id, or whatever the test
// sets as the answer.
class FakeFocusedApp : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tavrin.TabletSuite.FocusedApp")

 public:
  void SetAnswer(const QVariant& answer) {
    QMutexLocker lock(&mutex_);
    answer_ = answer;
  }

 public slots:
  QString GetFocusedApp() {
    QMutexLocker lock(&mutex_);
    if (answer_.metaType() == QMetaType::fromType<QString>()) return answer_.toString();
    setDelayedReply(true);
    connection().send(message().createReply(answer_));
    return {};
  }

 private:
  QMutex mutex_;
  QVariant answer_ = QVariant(QString());
};

class GnomeShellActiveWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(bus_.Started()) << bus_.Error().toStdString();
    mine_ = std::make_unique<SdBusConnection>(log_, loopClock_, watcher_, bus_.Address().toStdString());
    window_ = std::make_unique<GnomeShellActiveWindow>(log_, clock_, *mine_);
  }
  void OfferShell(bool withExtension = true) {
    if (withExtension) {
      services_.Adopt(extension_);
      ASSERT_TRUE(shell_.registerObject(QString::fromLatin1(GnomeShellActiveWindow::kPath), &extension_,
                                        QDBusConnection::ExportAllSlots));
    }
    ASSERT_TRUE(shell_.registerService(QStringLiteral("org.gnome.Shell")));
  }
  static void Emit(QDBusConnection& from, const QList<QVariant>& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(GnomeShellActiveWindow::kPath),
                                                     QString::fromLatin1(GnomeShellActiveWindow::kInterface),
                                                     QStringLiteral("FocusedAppChanged"));
    signal.setArguments(arguments);
    ASSERT_TRUE(from.send(signal));
    ASSERT_TRUE(PrivateBus::Flush(from));
  }
  bool Delivered() { return Handled(bus_, mine_->UniqueName()); }
  bool Answers(const std::string& appId) {
    return SpinUntil([&] {
      ActiveWindowNames names;
      return window_->Current(names) && names.appId == appId;
    });
  }

  PrivateBus bus_;
  QDBusConnection shell_ = bus_.Connect();
  FakeFocusedApp extension_;
  ServiceThread services_;
  FakeLog log_;
  FakeClock clock_;  // the log's rate
  QtClock loopClock_;
  QtFdWatcher watcher_;
  std::unique_ptr<SdBusConnection> mine_;  // the backend's
  std::unique_ptr<GnomeShellActiveWindow> window_;
  ActiveWindowNames names_;
};

TEST_F(GnomeShellActiveWindowTest, FollowsTheExtension) {
  extension_.SetAnswer(QStringLiteral("org.gimp.GIMP"));
  OfferShell();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;
  ActiveWindowNames names;
  ASSERT_TRUE(window_->Current(names)) << "the first answer counts at once";
  EXPECT_EQ(names.appId, "org.gimp.GIMP");

  Emit(shell_, {QStringLiteral("org.inkscape.Inkscape")});
  EXPECT_TRUE(Answers("org.inkscape.Inkscape"));
  Emit(shell_, {QStringLiteral("org.kde.krita")});
  EXPECT_TRUE(Answers("org.kde.krita"));
  Emit(shell_, {QString()});
  EXPECT_TRUE(SpinUntil([&] { return !window_->Current(names); })) << "nothing focused";
}

TEST_F(GnomeShellActiveWindowTest, OddSignalsAndStrangersChangeNothing) {
  extension_.SetAnswer(QStringLiteral("org.gimp.GIMP"));
  OfferShell();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;
  QDBusConnection stranger = bus_.Connect();
  Emit(stranger, {QStringLiteral("evil")});
  Emit(shell_, {42});
  Emit(shell_, {QStringLiteral("a"), QStringLiteral("b")});
  // The bus has passed them on and the loop has handled them: the ping comes after them.
  ASSERT_TRUE(Delivered());
  ActiveWindowNames names;
  ASSERT_TRUE(window_->Current(names));
  EXPECT_EQ(names.appId, "org.gimp.GIMP");
  // The same wait does deliver a good one.
  Emit(shell_, {QStringLiteral("org.inkscape.Inkscape")});
  ASSERT_TRUE(Delivered());
  ASSERT_TRUE(window_->Current(names));
  EXPECT_EQ(names.appId, "org.inkscape.Inkscape");
}

TEST_F(GnomeShellActiveWindowTest, WithoutTheExtensionTheReasonNamesIt) {
  std::string why;
  EXPECT_FALSE(window_->Start(why)) << "no shell at all";
  EXPECT_NE(why.find("\"focused-app@tabletsuite.tavrin\" does not answer"), std::string::npos) << why;

  OfferShell(false);
  why.clear();
  EXPECT_FALSE(window_->Start(why)) << "the shell without the extension";
  EXPECT_NE(why.find("\"focused-app@tabletsuite.tavrin\" does not answer"), std::string::npos) << why;
}

TEST_F(GnomeShellActiveWindowTest, AnOddAnswerIsNoSource) {
  extension_.SetAnswer(QVariant(7));
  OfferShell();
  std::string why;
  EXPECT_FALSE(window_->Start(why));
  EXPECT_NE(why.find("answers GetFocusedApp with (i), not (s)"), std::string::npos) << why;
}

TEST_F(GnomeShellActiveWindowTest, AFloodOfStrangersLeavesTheShellHeard) {
  extension_.SetAnswer(QStringLiteral("org.gimp.GIMP"));
  OfferShell();
  std::string why;
  ASSERT_TRUE(window_->Start(why)) << why;

  // The loop does not turn while a stranger calls us and signals in the extension's shape.
  constexpr int kFlood = 10000;
  RawBusPeer stranger(bus_.Address().toStdString());
  const std::string evil(1000, 'e');
  auto fill = [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", evil.c_str()) >= 0; };
  ASSERT_TRUE(stranger.Calls(kFlood, mine_->UniqueName(), GnomeShellActiveWindow::kPath,
                             GnomeShellActiveWindow::kInterface, "FocusedAppChanged", fill));
  ASSERT_TRUE(stranger.Signals(kFlood, GnomeShellActiveWindow::kPath, GnomeShellActiveWindow::kInterface,
                               "FocusedAppChanged", fill));
  QElapsedTimer heard;
  heard.start();
  Emit(shell_, {QStringLiteral("org.inkscape.Inkscape")});
  const bool followed = SpinUntil([&] { return window_->Current(names_) && names_.appId == "org.inkscape.Inkscape"; }, 120000);
  std::printf("%d stranger calls and %d signals: the shell %s after %lld ms, %zu log lines\n", kFlood, kFlood,
              followed ? "heard" : "NOT heard", static_cast<long long>(heard.elapsed()), log_.Lines().size());
  EXPECT_TRUE(followed);
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace

#include "GnomeShellActiveWindowTest.moc"
