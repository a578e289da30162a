#pragma once

#include <array>
#include <cstdint>

// Virtual key codes of the keys the built-in functions press (positions: 0 is A, 55 the
// Super key, 58 Alt, 59 Ctrl ...).
namespace keycode {
inline constexpr uint16_t kCommand = 55;  // Super on Linux keyboards
inline constexpr uint16_t kShift = 56;
inline constexpr uint16_t kOption = 58;  // Alt
inline constexpr uint16_t kControl = 59;
inline constexpr uint16_t kTab = 48;
inline constexpr uint16_t kDelete = 117;  // forward delete, not Backspace
inline constexpr uint16_t kPageUp = 116;
inline constexpr uint16_t kPageDown = 121;
inline constexpr uint16_t kLeftArrow = 123;
inline constexpr uint16_t kRightArrow = 124;
inline constexpr uint16_t kKeypadPlus = 69;
inline constexpr uint16_t kKeypadMinus = 78;
inline constexpr uint16_t kLeftBracket = 33;
inline constexpr uint16_t kRightBracket = 30;
// The Print Screen key, which the original keyboards lack: a code above their range.
inline constexpr uint16_t kPrint = 128;
// A chord without a key presses nothing.
inline constexpr uint16_t kNoKey = 0xFFFF;
}  // namespace keycode

// Modifiers pressed in order, the key, then the modifiers released in reverse order.
struct KeyChord {
  uint8_t modifierCount;
  std::array<uint16_t, 2> modifiers;
  uint16_t key;
};

// What each built-in function presses on Linux: the shortcuts GNOME, KDE and most Linux
// applications share, not those of the desktop the functions were named on.
//  - Back/Forward: Alt+Left/Right (browsers, Nautilus, Dolphin).
//  - Zoom: Ctrl with the keypad's plus and minus, the one plus and minus whose position is
//    the same in every layout (Shift+= is plus only in US-like layouts); GTK, Qt and
//    browser zoom actions all take the keypad keys.
//  - Capture: Print and Shift+Print as Xfce, Cinnamon, MATE and GNOME before 42 bind them.
//    GNOME 42 and later open their screenshot tool on Print and take the whole screen on
//    Shift+Print; KDE's Spectacle takes the whole screen on Print (through its window) and
//    an area on Super+Shift+Print. No single chord means "area" everywhere.
//  - Move to trash: Delete (Nautilus, Dolphin, Thunar, Nemo).
//  - Eject disk image: no Linux desktop has a shortcut for it; nothing is pressed.
//  - Application switcher: Alt held while Tab is tapped (GNOME, KDE, Xfce, Cinnamon).
//  - Paint, after the defaults of Krita, GIMP and MyPaint: layer above/below Page Up/Page
//    Down (all three agree); brush larger/smaller ] and [ (Krita, GIMP; MyPaint uses F and
//    D); canvas rotation Ctrl+[ and Ctrl+] (Krita's; GIMP has no default key for it).
namespace chord {
using keycode::kControl, keycode::kShift, keycode::kOption, keycode::kTab, keycode::kDelete, keycode::kPageUp,
    keycode::kPageDown, keycode::kLeftArrow, keycode::kRightArrow, keycode::kKeypadPlus, keycode::kKeypadMinus,
    keycode::kLeftBracket, keycode::kRightBracket, keycode::kPrint, keycode::kNoKey;
inline constexpr KeyChord Quit{1, {kControl}, 12};      // Q
inline constexpr KeyChord FileNew{1, {kControl}, 45};   // N
inline constexpr KeyChord FileOpen{1, {kControl}, 31};  // O
inline constexpr KeyChord MoveToTrash{0, {}, kDelete};
inline constexpr KeyChord EjectImage{0, {}, kNoKey};
inline constexpr KeyChord CloseWindow{1, {kControl}, 13};  // W
inline constexpr KeyChord CaptureScreen{0, {}, kPrint};
inline constexpr KeyChord CaptureRectSection{1, {kShift}, kPrint};
inline constexpr KeyChord ZoomIn{1, {kControl}, kKeypadPlus};
inline constexpr KeyChord ZoomOut{1, {kControl}, kKeypadMinus};
inline constexpr KeyChord PageUp{0, {}, kPageUp};
inline constexpr KeyChord PageDown{0, {}, kPageDown};
inline constexpr KeyChord Forward{1, {kOption}, kRightArrow};
inline constexpr KeyChord Back{1, {kOption}, kLeftArrow};
inline constexpr KeyChord Undo{1, {kControl}, 6};    // Z
inline constexpr KeyChord Cut{1, {kControl}, 7};     // X
inline constexpr KeyChord Copy{1, {kControl}, 8};    // C
inline constexpr KeyChord Paste{1, {kControl}, 9};   // V
inline constexpr KeyChord Save{1, {kControl}, 1};    // S
inline constexpr KeyChord Print{1, {kControl}, 35};  // P
inline constexpr KeyChord LayerSwitchUp{0, {}, kPageUp};
inline constexpr KeyChord LayerSwitchDown{0, {}, kPageDown};
inline constexpr KeyChord BrushSizeLarge{0, {}, kRightBracket};
inline constexpr KeyChord BrushSizeSmall{0, {}, kLeftBracket};
inline constexpr KeyChord RotationLeft{1, {kControl}, kLeftBracket};
inline constexpr KeyChord RotationRight{1, {kControl}, kRightBracket};
inline constexpr KeyChord AddFavorite{1, {kControl}, 2};  // D
// The modifier is held from press to release of the button; Tab is tapped on the press.
inline constexpr KeyChord SwitchApp{1, {kOption}, kTab};
}  // namespace chord
