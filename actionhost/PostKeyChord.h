#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "FunctionShortcuts.h"

class EventDriverHandle;
class KeyPoster;
class Log;
class MediaPlayer;
class ProcessList;
class SystemProcess;
class Workspace;

// Modifier bits of a recorded keystroke.
namespace modifierflag {
inline constexpr int kShift = 0x20000;
inline constexpr int kControl = 0x40000;
inline constexpr int kOption = 0x80000;
inline constexpr int kCommand = 0x100000;
}  // namespace modifierflag

// Nothing for a chord without a key.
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
