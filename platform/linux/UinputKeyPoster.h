#pragma once

#include <cstdint>
#include <string>

#include "KeyPoster.h"
#include "Log.h"
#include "UinputDevice.h"

// Posts keys by virtual key code on a virtual keyboard made through uinput. The keyboard is
// made on first use (or by Connect); while it cannot be made, keys are dropped and the
// reason is logged once. Codes with no key are dropped.
class UinputKeyPoster : public KeyPoster {
 public:
  explicit UinputKeyPoster(Log& log, std::string uinputPath = "/dev/uinput");
  bool Connect();
  void PostKey(uint16_t virtualKey, bool down) override;

 private:
  Log& log_;
  std::string uinputPath_;
  UinputDevice keyboard_;
  bool failureLogged_ = false;
};
