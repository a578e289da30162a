#pragma once

#include "EventDriverHandle.h"

class EventPoster;
class MediaPlayer;

// Media actions: volume and eject keys, and the media player's commands.
class MediaFunc {
 public:
  MediaFunc(EventPoster& events, MediaPlayer& player) : player_(player), eventDriver_(events) {}

  void VolumeInc();
  void VolumeDec();
  void Mute();
  void EjectCD();
  void PreviousTrack_iTunes();
  void NextTrack_iTunes();
  void Rewind_iTunes();
  void FastForward_iTunes();
  void Play_iTunes();
  void Stop_iTunes();

 private:
  MediaPlayer& player_;
  EventDriverHandle eventDriver_;
};
