#pragma once

#include <cstdint>
#include <string_view>

// The MPRIS player method that does what a media script asks of the player.
struct MprisCommand {
  const char* method;  // member of org.mpris.MediaPlayer2.Player
  bool seek;  // Seek(offsetMicroseconds) rather than a call without arguments
  int64_t offsetMicroseconds;
};

// How far one rewind or fast-forward moves.
constexpr int64_t kMprisSeekStepMicroseconds = 10'000'000;

// The command for a media script: the statements inside its "tell application ..." /
// "end tell" lines (or the whole text when it has none), compared line by line without case
// or surrounding blanks. nullptr for a script that is none of the player commands.
const MprisCommand* MprisCommandForScript(std::string_view script);
