#pragma once

#include <string>

#include "Log.h"
#include "MediaPlayer.h"
#include "SdBusConnection.h"
#include "SdBusPendingCalls.h"

// The media scripts carried out by an MPRIS player on the session bus: previous and next
// track, rewind and fast forward (a seek of kMprisSeekStepMicroseconds back or forth),
// play/pause and stop, as methods of org.mpris.MediaPlayer2.Player at
// /org/mpris/MediaPlayer2. The player is the first name "org.mpris.MediaPlayer2.*" on the
// bus in alphabetical order, looked up for every command since players come and go. The
// call goes out without waiting for the player's answer; a refusal is logged when it comes.
class MprisMediaPlayer : public MediaPlayer {
 public:
  // The classic codes: no player (or no bus) to send to; the script is no player command.
  static constexpr int kErrorNoPlayer = -600;
  static constexpr int kErrorUnknownScript = -1708;

  // The connection (the session bus) must outlive this object.
  MprisMediaPlayer(Log& log, SdBusConnection& bus);
  ~MprisMediaPlayer() override;
  MprisMediaPlayer(const MprisMediaPlayer&) = delete;
  MprisMediaPlayer& operator=(const MprisMediaPlayer&) = delete;

  // 0 once the command is on the bus; otherwise one log line and an error.
  int Run(const std::string& script) override;

 private:
  // The first player name, or empty.
  std::string FindPlayer();

  Log& log_;
  SdBusConnection& bus_;
  SdBusPendingCalls pending_;
};
