#include "EchoKeyPoster.h"

#include <string>

void EchoKeyPoster::PostKey(uint16_t virtualKey, bool down) {
  log_.Write(Log::Sink::Err, "posted key " + std::to_string(virtualKey) + (down ? " down\n" : " up\n"));
  next_.PostKey(virtualKey, down);
}
