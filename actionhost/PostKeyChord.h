#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class EventDriverHandle;
class KeyPoster;
class Log;
class MediaPlayer;
class ProcessList;
class SystemProcess;
class Workspace;

// Virtual key codes of the keys the actions press.
namespace keycode {
inline constexpr uint16_t kCommand = 55;
inline constexpr uint16_t kShift = 56;
inline constexpr uint16_t kOption = 58;
inline constexpr uint16_t kControl = 59;
inline constexpr uint16_t kReturn = 36;
}  // namespace keycode

// Modifier bits of a recorded keystroke.
namespace modifierflag {
inline constexpr int kShift = 0x20000;
inline constexpr int kControl = 0x40000;
inline constexpr int kOption = 0x80000;
inline constexpr int kCommand = 0x100000;
}  // namespace modifierflag

// Modifiers pressed in order, the key, then the modifiers released in reverse order.
struct KeyChord {
  uint8_t modifierCount;
  std::array<uint16_t, 2> modifiers;
  uint16_t key;
};

// The menu shortcuts the actions imitate.
namespace chord {
using keycode::kCommand;
using keycode::kOption;
using keycode::kShift;
inline constexpr KeyChord Quit{1, {kCommand}, 12};
inline constexpr KeyChord FileNew{1, {kCommand}, 45};
inline constexpr KeyChord FileOpen{1, {kCommand}, 31};
inline constexpr KeyChord MoveToTrash{1, {kCommand}, 51};
inline constexpr KeyChord EjectImage{1, {kCommand}, 14};
inline constexpr KeyChord CloseWindow{1, {kCommand}, 13};
inline constexpr KeyChord CaptureScreen{2, {kCommand, kShift}, 20};
inline constexpr KeyChord CaptureRectSection{2, {kCommand, kShift}, 21};
inline constexpr KeyChord ZoomIn{2, {kCommand, kShift}, 24};
inline constexpr KeyChord ZoomOut{1, {kCommand}, 27};
inline constexpr KeyChord PageUp{0, {}, 116};
inline constexpr KeyChord PageDown{0, {}, 121};
inline constexpr KeyChord Forward{1, {kCommand}, 30};
inline constexpr KeyChord Back{1, {kCommand}, 33};
inline constexpr KeyChord Find{1, {kCommand}, 3};
inline constexpr KeyChord Undo{1, {kCommand}, 6};
inline constexpr KeyChord Cut{1, {kCommand}, 7};
inline constexpr KeyChord Copy{1, {kCommand}, 8};
inline constexpr KeyChord Paste{1, {kCommand}, 9};
inline constexpr KeyChord Save{1, {kCommand}, 1};
inline constexpr KeyChord Print{1, {kCommand}, 35};
inline constexpr KeyChord LayerSwitchUp{1, {kOption}, 30};
inline constexpr KeyChord LayerSwitchDown{1, {kOption}, 33};
inline constexpr KeyChord BrushSizeLarge{0, {}, 30};
inline constexpr KeyChord BrushSizeSmall{0, {}, 33};
inline constexpr KeyChord RotationLeft{1, {kOption}, 105};
inline constexpr KeyChord RotationRight{1, {kOption}, 107};
inline constexpr KeyChord AddFavorite{1, {kCommand}, 2};
}  // namespace chord

void PostKeyChord(KeyPoster& keys, const KeyChord& keyChord);

// One auxiliary key-down (system-defined event, auxiliary control buttons); nothing when the
// event service cannot be opened.
void HIDPostAuxKey(EventDriverHandle& handle, int auxKey);

// Sends the request ("shut", "rest", "slep") without waiting for a reply; 0 on success.
int SendAppleEventToSystemProcess(SystemProcess& systemProcess, const char* eventId);

// Walks the process list from the front process and brings the first foreground process of
// that name to the front; changes nothing when none runs.
void getProcessToFront(ProcessList& processes, Log& log, std::string_view name);

// 0 on success.
int SimpleRunAppleScript(MediaPlayer& player, const char* script);

// Opens an address the way the open-item and search actions do: an address without a known
// scheme is taken for a web address; an empty string, or one that is no URL, opens nothing.
void OpenAddress(Workspace& workspace, const std::string& address);

// Whether the string is one well-formed URL: only URL characters, escapes of two
// hexadecimal digits, at most one fragment mark.
bool IsURLString(std::string_view text);
