#include "EvdevKeyForVirtualKey.h"

#include <linux/input-event-codes.h>

#include <array>

namespace {

// Index: virtual key code. Key positions follow the ANSI layout the codes were named for;
// 10 is the ISO key beside the left Shift, 93-95 and 102/104 the JIS keys; 128, beyond the
// original codes, is Print Screen, which the screenshot functions press.
constexpr std::array<uint16_t, kVirtualKeyCount> kVirtualKeys = {
    KEY_A,          KEY_S,         KEY_D,          KEY_F,          KEY_H,          KEY_G,          // 0-5
    KEY_Z,          KEY_X,         KEY_C,          KEY_V,          KEY_102ND,      KEY_B,          // 6-11
    KEY_Q,          KEY_W,         KEY_E,          KEY_R,          KEY_Y,          KEY_T,          // 12-17
    KEY_1,          KEY_2,         KEY_3,          KEY_4,          KEY_6,          KEY_5,          // 18-23
    KEY_EQUAL,      KEY_9,         KEY_7,          KEY_MINUS,      KEY_8,          KEY_0,          // 24-29
    KEY_RIGHTBRACE, KEY_O,         KEY_U,          KEY_LEFTBRACE,  KEY_I,          KEY_P,          // 30-35
    KEY_ENTER,      KEY_L,         KEY_J,          KEY_APOSTROPHE, KEY_K,          KEY_SEMICOLON,  // 36-41
    KEY_BACKSLASH,  KEY_COMMA,     KEY_SLASH,      KEY_N,          KEY_M,          KEY_DOT,        // 42-47
    KEY_TAB,        KEY_SPACE,     KEY_GRAVE,      KEY_BACKSPACE,  KEY_KPENTER,    KEY_ESC,        // 48-53
    KEY_RIGHTMETA,  KEY_LEFTMETA,  KEY_LEFTSHIFT,  KEY_CAPSLOCK,   KEY_LEFTALT,    KEY_LEFTCTRL,   // 54-59
    KEY_RIGHTSHIFT, KEY_RIGHTALT,  KEY_RIGHTCTRL,  KEY_FN,         KEY_F17,        KEY_KPDOT,      // 60-65
    0,              KEY_KPASTERISK, 0,             KEY_KPPLUS,     0,              KEY_NUMLOCK,    // 66-71
    KEY_VOLUMEUP,   KEY_VOLUMEDOWN, KEY_MUTE,      KEY_KPSLASH,    KEY_KPENTER,    0,              // 72-77
    KEY_KPMINUS,    KEY_F18,       KEY_F19,        KEY_KPEQUAL,    KEY_KP0,        KEY_KP1,        // 78-83
    KEY_KP2,        KEY_KP3,       KEY_KP4,        KEY_KP5,        KEY_KP6,        KEY_KP7,        // 84-89
    KEY_F20,        KEY_KP8,       KEY_KP9,        KEY_YEN,        KEY_RO,         KEY_KPJPCOMMA,  // 90-95
    KEY_F5,         KEY_F6,        KEY_F7,         KEY_F3,         KEY_F8,         KEY_F9,         // 96-101
    KEY_HANJA,      KEY_F11,       KEY_HANGEUL,    KEY_F13,        KEY_F16,        KEY_F14,        // 102-107
    0,              KEY_F10,       KEY_COMPOSE,    KEY_F12,        0,              KEY_F15,        // 108-113
    KEY_INSERT,     KEY_HOME,      KEY_PAGEUP,     KEY_DELETE,     KEY_F4,         KEY_END,        // 114-119
    KEY_F2,         KEY_PAGEDOWN,  KEY_F1,         KEY_LEFT,       KEY_RIGHT,      KEY_DOWN,       // 120-125
    KEY_UP,         0,                                                                             // 126-127
    KEY_SYSRQ,                                                                                     // 128: Print
};

struct AuxKey {
  uint32_t aux;
  uint16_t key;
};

constexpr AuxKey kAuxKeys[] = {
    {0, KEY_VOLUMEUP},
    {1, KEY_VOLUMEDOWN},
    {2, KEY_BRIGHTNESSUP},
    {3, KEY_BRIGHTNESSDOWN},
    {7, KEY_MUTE},
    {14, KEY_EJECTCD},
};

}  // namespace

uint16_t EvdevKeyForVirtualKey(uint32_t virtualKey) {
  return virtualKey < kVirtualKeys.size() ? kVirtualKeys[virtualKey] : 0;
}

uint16_t EvdevKeyForAuxKey(uint32_t auxKey) {
  for (const AuxKey& k : kAuxKeys)
    if (k.aux == auxKey) return k.key;
  return 0;
}
