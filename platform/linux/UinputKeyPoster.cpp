#include "UinputKeyPoster.h"

#include <libevdev/libevdev.h>

#include "EvdevKeyForVirtualKey.h"

UinputKeyPoster::UinputKeyPoster(Log& log, std::string uinputPath)
    : log_(log), uinputPath_(std::move(uinputPath)), keyboard_("Tablet suite keyboard") {
  if (libevdev* d = keyboard_.Description()) {
    libevdev_enable_event_type(d, EV_KEY);
    for (uint32_t vk = 0; vk < kVirtualKeyCount; ++vk)
      if (uint16_t key = EvdevKeyForVirtualKey(vk)) libevdev_enable_event_code(d, EV_KEY, key, nullptr);
  }
}

bool UinputKeyPoster::Connect() {
  if (keyboard_.Created()) return true;
  std::string error;
  if (keyboard_.Create(uinputPath_, error)) return true;
  if (!failureLogged_)
    log_.Write(Log::Sink::System, "cannot create the virtual keyboard (" + error +
                                      "): no key events will be posted; the udev rule "
                                      "70-tablet-suite.rules gives access to /dev/uinput");
  failureLogged_ = true;
  return false;
}

void UinputKeyPoster::PostKey(uint16_t virtualKey, bool down) {
  const uint16_t key = EvdevKeyForVirtualKey(virtualKey);
  if (!key || !Connect()) return;
  keyboard_.Write(EV_KEY, key, down ? 1 : 0);
  keyboard_.Write(EV_SYN, SYN_REPORT, 0);
}
