#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <string>

#include "Log.h"
#include "MediaPlayer.h"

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

  explicit MprisMediaPlayer(Log& log);  // the session bus
  MprisMediaPlayer(Log& log, QDBusConnection bus);
  ~MprisMediaPlayer() override;
  MprisMediaPlayer(const MprisMediaPlayer&) = delete;
  MprisMediaPlayer& operator=(const MprisMediaPlayer&) = delete;

  // 0 once the command is on the bus; otherwise one log line and an error.
  int Run(const std::string& script) override;

 private:
  Log& log_;
  QDBusConnection bus_;
  // Parent of the watchers of unanswered calls, so none outlives this object.
  std::unique_ptr<QObject> pending_;
};
