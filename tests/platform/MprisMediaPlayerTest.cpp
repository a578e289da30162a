/*
 * Checks that MprisMediaPlayer runs a media script by calling the matching method of a player
 * found on the bus. FakePlayer objects are put on a private bus through Offer and record what
 * reaches them. Run returns 0 before the call has arrived, so the tests spin the event loop until
 * the fake has recorded something. Scripts that aren't player commands, a bus without players and
 * a missing bus must each give an error code and one log line.
 */
#include "MprisMediaPlayer.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "FakeLog.h"
#include "MprisCommandForScript.h"
#include "PrivateBus.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtTestApp.h"
#include "RawBusPeer.h"

namespace {

// Stands in for a media player's MPRIS player object and records each call.
class FakePlayer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")

 public:
  std::vector<std::string> calls;

 public slots:
  void Previous() { calls.push_back("Previous"); }
  void Next() { calls.push_back("Next"); }
  void PlayPause() { calls.push_back("PlayPause"); }
  void Play() { calls.push_back("Play"); }
  void Pause() { calls.push_back("Pause"); }
  void Stop() { calls.push_back("Stop"); }
  // qlonglong makes this the 64-bit integer argument that MPRIS defines for Seek. The offset is
  // recorded with its sign, so a rewind reads "Seek -" and then the step.
  void Seek(qlonglong offset) { calls.push_back("Seek " + std::to_string(offset)); }
};

class MprisMediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    bus_ = std::make_unique<PrivateBus>();
    ASSERT_TRUE(bus_->Started()) << bus_->Error().toStdString();
    mine_ = std::make_unique<SdBusConnection>(log_, clock_, watcher_, bus_->Address().toStdString());
    player_ = std::make_unique<MprisMediaPlayer>(log_, *mine_);
  }
  void TearDown() override {
    // player_ holds a reference to mine_, so it has to go first, and the bus last.
    player_.reset();
    mine_.reset();
    bus_.reset();
  }

  // Puts a player on the bus under org.mpris.MediaPlayer2.<name>, on a connection of its own.
  void Offer(FakePlayer& player, const char* name) {
    // Each player gets its own connection because they all use the same object path, which one
    // connection can serve for one object only.
    QDBusConnection connection = bus_->Connect();
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), &player,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + QString::fromLatin1(name)));
  }

  FakeLog log_;
  std::unique_ptr<PrivateBus> bus_;
  QtClock clock_;
  QtFdWatcher watcher_;
  std::unique_ptr<SdBusConnection> mine_;
  std::unique_ptr<MprisMediaPlayer> player_;
};

// The step as text, to match what FakePlayer::Seek records. The rewind case puts the minus sign in
// front itself.
const std::string kSeekStep = std::to_string(kMprisSeekStepMicroseconds);

TEST_F(MprisMediaPlayerTest, EveryMediaScriptReachesThePlayer) {
  FakePlayer fake;
  Offer(fake, "fake");
  const struct {
    const char* script;
    std::string call;
  } cases[] = {
      {"tell application \"iTunes\"\nprevious track\nend tell", "Previous"},
      {"tell application \"iTunes\"\nnext track\nend tell", "Next"},
      {"tell application \"iTunes\"\nrewind\nend tell", "Seek -" + kSeekStep},
      {"tell application \"iTunes\"\nfast forward\nend tell", "Seek " + kSeekStep},
      {"tell application \"iTunes\"\nif(player state is paused) or (player state is stopped) then\nplay\nelse\n"
       "pause\nend if\nend tell",
       "PlayPause"},
      {"tell application \"iTunes\"\nstop\nend tell", "Stop"},
  };
  for (const auto& c : cases) {
    // Cleared for each script so that the wait and the comparison below see this script's call
    // alone.
    fake.calls.clear();
    EXPECT_EQ(player_->Run(c.script), 0) << c.script;
    ASSERT_TRUE(SpinUntil([&] { return !fake.calls.empty(); })) << c.script;
    EXPECT_EQ(fake.calls, std::vector<std::string>{c.call});
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(MprisMediaPlayerTest, FirstPlayerByNameIsUsed) {
  FakePlayer zeta, alpha;
  // Zeta is offered first on purpose: a choice by order of arrival would pick it, while a choice
  // by name picks alpha.
  Offer(zeta, "zeta");
  Offer(alpha, "alpha");
  EXPECT_EQ(player_->Run("tell application \"iTunes\"\nnext track\nend tell"), 0);
  ASSERT_TRUE(SpinUntil([&] { return !alpha.calls.empty(); }));
  EXPECT_EQ(alpha.calls, std::vector<std::string>{"Next"});
  EXPECT_TRUE(zeta.calls.empty());
}

TEST_F(MprisMediaPlayerTest, NoPlayerOnTheBus) {
  // With no player there is nothing to wait for: the error is returned and the line logged before
  // Run returns.
  EXPECT_EQ(player_->Run("tell application \"iTunes\"\nstop\nend tell"), MprisMediaPlayer::kErrorNoPlayer);
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_NE(log_.Lines()[0].text.find("Stop not sent: no MPRIS player"), std::string::npos) << log_.Lines()[0].text;
}

TEST_F(MprisMediaPlayerTest, OtherScriptsAreNotSent) {
  FakePlayer fake;
  Offer(fake, "fake");
  EXPECT_EQ(player_->Run("tell application \"Finder\"\nempty trash\nend tell"), MprisMediaPlayer::kErrorUnknownScript);
  ASSERT_EQ(log_.Lines().size(), 1u);
  // The script has line breaks, but the log entry about it must stay on one line.
  EXPECT_EQ(log_.Lines()[0].text.find('\n'), std::string::npos);
  // A player command sent after it is the first and only one to arrive.
  EXPECT_EQ(player_->Run("tell application \"iTunes\"\nstop\nend tell"), 0);
  ASSERT_TRUE(SpinUntil([&] { return !fake.calls.empty(); }));
  EXPECT_EQ(fake.calls, std::vector<std::string>{"Stop"});
}

TEST(MprisMediaPlayerNoBus, OneLogLineAndAnError) {
  EnsureQtApp();
  FakeLog log;
  {
    QtClock clock;
    QtFdWatcher watcher;
    SdBusConnection none(log, clock, watcher, "unix:path=/nonexistent/bus");
    MprisMediaPlayer player(log, none);
    EXPECT_EQ(player.Run("tell application \"iTunes\"\nnext track\nend tell"), MprisMediaPlayer::kErrorNoPlayer);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("Next not sent: no session bus"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(MprisMediaPlayerTest, AFloodOfStrangersLeavesThePlayerReached) {
  FakePlayer fake;
  Offer(fake, "fake");
  // Shows that the player can be reached before the flood starts, and leaves one recorded call
  // behind, which is why the wait further down is for a size of 2.
  ASSERT_EQ(player_->Run("tell application \"iTunes\"\nstop\nend tell"), 0);
  ASSERT_TRUE(SpinUntil([&] { return !fake.calls.empty(); }));

  // The loop does not turn while a stranger calls the function manager's connection.
  constexpr int kFlood = 10000;
  RawBusPeer stranger(bus_->Address().toStdString());
  // Sent as a string where Seek takes an integer. At 1000 characters each, the 10000 calls put
  // about 10 MB of text in front of the connection.
  const std::string evil(1000, 'e');
  ASSERT_TRUE(stranger.Calls(kFlood, mine_->UniqueName(), "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player",
                             "Seek", [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", evil.c_str()) >= 0; }));
  // Run is called with the flood still unread, so the command has to get out in spite of the
  // waiting messages.
  EXPECT_EQ(player_->Run("tell application \"iTunes\"\nnext track\nend tell"), 0);
  // The longer limit allows for the backlog to be read while the loop turns.
  ASSERT_TRUE(SpinUntil([&] { return fake.calls.size() == 2; }, 120000));
  EXPECT_EQ(fake.calls.back(), "Next");
  // None of the stranger's calls may leave a line, or a flood of calls would become a flood of log
  // entries.
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace

#include "MprisMediaPlayerTest.moc"
