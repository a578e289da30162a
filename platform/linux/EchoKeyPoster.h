#pragma once

#include <cstdint>

#include "KeyPoster.h"
#include "Log.h"

// Passes every key on to another poster and writes it to the log's error stream first, as
// "posted key CODE down" or "... up": a developer's view of the keys a program posts, also
// where the virtual keyboard cannot be made.
class EchoKeyPoster : public KeyPoster {
 public:
  EchoKeyPoster(KeyPoster& next, Log& log) : next_(next), log_(log) {}
  void PostKey(uint16_t virtualKey, bool down) override;

 private:
  KeyPoster& next_;
  Log& log_;
};
