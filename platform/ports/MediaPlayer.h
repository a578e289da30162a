#pragma once

#include <string>

// The media player's script commands (play/pause, next, previous, stop, rewind, fast forward).
class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  virtual int Run(const std::string& script) = 0;  // 0 on success
};
