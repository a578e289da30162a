/*
 * Checks how MprisCommandForScript maps the text of a player script to an MPRIS method, with a
 * table of scripts and the method and seek offset expected for each. A script counts only if it
 * holds exactly one known statement, either bare or inside a complete tell block; letter case,
 * blank lines, indentation and line-ending style don't matter. Anything else must give a null
 * pointer.
 */
#include "MprisCommandForScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MprisCommandForScript, PlayerScriptsAndTheirMethods) {
  struct Case {
    const char* script;
    const char* method;  // nullptr: not a player command
    // Signed, in microseconds: negative for rewind, positive for fast forward, and 0 for methods
    // that take no offset.
    int64_t offset;
  } cases[] = {
      {"tell application \"iTunes\"\nprevious track\nend tell", "Previous", 0},
      {"tell application \"iTunes\"\nnext track\nend tell", "Next", 0},
      {"tell application \"iTunes\"\nrewind\nend tell", "Seek", -kMprisSeekStepMicroseconds},
      {"tell application \"iTunes\"\nfast forward\nend tell", "Seek", kMprisSeekStepMicroseconds},
      {"tell application \"iTunes\"\nstop\nend tell", "Stop", 0},
      {"tell application \"iTunes\"\nif(player state is paused) or (player state is stopped) then\nplay\nelse\n"
       "pause\nend if\nend tell",
       "PlayPause", 0},
      // Spelling of the same statements
      {"Tell Application \"Music\"\r\n  Next Track  \r\nEnd Tell\r\n", "Next", 0},
      {"\n\ntell application \"iTunes\"\n\nstop\n\nend tell\n", "Stop", 0},
      {"next track", "Next", 0},
      {"play", "Play", 0},
      {"pause", "Pause", 0},
      // Not player commands
      {"", nullptr, 0},
      {"tell application \"iTunes\"\nend tell", nullptr, 0},
      {"tell application \"iTunes\"\nnext track\nstop\nend tell", nullptr, 0},
      {"tell application \"Finder\"\nempty trash\nend tell", nullptr, 0},
      {"tell application \"iTunes\"\nnext track", nullptr, 0},
      {"do shell script \"rm -rf ~\"", nullptr, 0},
  };
  for (const Case& c : cases) {
    const MprisCommand* command = MprisCommandForScript(c.script);
    if (!c.method) {
      EXPECT_EQ(command, nullptr) << c.script;
      continue;
    }
    // Stops the test on null, since the lines below dereference command.
    ASSERT_NE(command, nullptr) << c.script;
    EXPECT_STREQ(command->method, c.method) << c.script;
    // The seek flag must be set for exactly the commands that have an offset.
    EXPECT_EQ(command->seek, c.offset != 0) << c.script;
    EXPECT_EQ(command->offsetMicroseconds, c.offset) << c.script;
  }
}

}  // namespace
