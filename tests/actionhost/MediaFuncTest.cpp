/*
 * Drives MediaFunc against recording fakes and checks the two routes its actions take: player
 * commands hand a script to the player, while volume, mute and eject post events to the event
 * service. Each test gets a fresh fixture, so recorded scripts and events start out empty.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ActionPorts.h"
#include "MediaFunc.h"

namespace {

class MediaFuncTest : public ::testing::Test {
 protected:
  ActionPorts ports;
  MediaFunc media{ports.events, ports.player};
};

TEST_F(MediaFuncTest, PlayerCommandsRunTheirScripts) {
  struct Case {
    std::function<void(MediaFunc&)> run;
    const char* script;
  };
  const Case cases[] = {
      {[](MediaFunc& m) { m.PreviousTrack_iTunes(); }, "tell application \"iTunes\"\nprevious track\nend tell"},
      {[](MediaFunc& m) { m.NextTrack_iTunes(); }, "tell application \"iTunes\"\nnext track\nend tell"},
      {[](MediaFunc& m) { m.Rewind_iTunes(); }, "tell application \"iTunes\"\nrewind\nend tell"},
      {[](MediaFunc& m) { m.FastForward_iTunes(); }, "tell application \"iTunes\"\nfast forward\nend tell"},
      {[](MediaFunc& m) { m.Play_iTunes(); },
       "tell application \"iTunes\"\nif(player state is paused) or (player state is stopped) then\nplay\nelse\n"
       "pause\nend if\nend tell"},
      {[](MediaFunc& m) { m.Stop_iTunes(); }, "tell application \"iTunes\"\nstop\nend tell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A fresh player per row leaves exactly one script to compare. The event fake is shared by the
    // rows, so the check after the loop covers all of them.
    FakeMediaPlayer player;
    MediaFunc m(ports.events, player);
    c.run(m);
    EXPECT_EQ(player.Scripts(), std::vector<std::string>{c.script});
  }
  EXPECT_TRUE(ports.events.Events().empty());
}

TEST_F(MediaFuncTest, AFailingScriptChangesNothingElse) {
  // The result stays in force for both calls. Two recorded scripts show that a failed run does not
  // keep the next press from reaching the player.
  ports.player.SetResult(-50);
  media.Play_iTunes();
  media.Play_iTunes();
  EXPECT_EQ(ports.player.Scripts().size(), 2u);
}

TEST_F(MediaFuncTest, VolumeKeysPostOneKeyDownPerPress) {
  media.VolumeInc();
  media.VolumeInc();
  media.VolumeDec();
  media.Mute();
  const auto& events = ports.events.Events();
  // Must stop the test on a mismatch, since the loop below indexes expected by the number of
  // events.
  ASSERT_EQ(events.size(), 4u);
  // The key sits above the low 16 bits: 0 for up, 1 for down, 7 for mute, so mute is 458752 + 2560
  // = 461312.
  const int32_t expected[] = {0x0A00, 0x0A00, 1 * 65536 + 0x0A00, 7 * 65536 + 0x0A00};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].type, 14u);
    EXPECT_EQ(events[i].systemSubtype, 8);
    EXPECT_EQ(events[i].data[0], expected[i]);
    EXPECT_EQ(events[i].data[1], 0);
  }
}

TEST_F(MediaFuncTest, EjectPostsTheEjectKeyWithEmptyData) {
  media.EjectCD();
  const auto& events = ports.events.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, 14u);
  EXPECT_EQ(events[0].systemSubtype, 10);
  EXPECT_EQ(events[0].data, (std::array<int32_t, 4>{}));
  EXPECT_EQ(events[0].x, 0);
  EXPECT_EQ(events[0].y, 0);
  EXPECT_EQ(events[0].flags, 0u);
  EXPECT_EQ(events[0].options, 0u);
}

TEST_F(MediaFuncTest, KeysAreDroppedWhileTheEventServiceIsClosedAndRetriedNextTime) {
  ports.events.SetConnectable(false);
  media.Mute();
  media.EjectCD();
  EXPECT_TRUE(ports.events.Events().empty());
  ports.events.SetConnectable(true);
  media.EjectCD();
  // One event, not three: the two keys pressed while closed were dropped, not queued.
  EXPECT_EQ(ports.events.Events().size(), 1u);
}

}  // namespace
