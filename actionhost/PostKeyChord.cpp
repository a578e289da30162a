/*
 * Gathers the stateless helpers through which actions reach the outside: key chords, auxiliary
 * keys, system requests, process switching, media scripts and addresses. Each works on the service
 * object passed in by reference and keeps nothing between calls. The void helpers return quietly
 * when there is nothing they can do, so a caller cannot tell from them whether anything happened.
 */
#include "PostKeyChord.h"

#include "EventDriverHandle.h"
#include "EventPoster.h"
#include "KeyPoster.h"
#include "Log.h"
#include "MediaPlayer.h"
#include "ProcessList.h"
#include "SystemProcess.h"
#include "Workspace.h"

void PostKeyChord(KeyPoster& keys, const KeyChord& keyChord) {
  if (keyChord.key == keycode::kNoKey) return;
  // Modifiers go down in array order and come up in reverse, so the key is struck while all are
  // held: A down, B down, key down, key up, B up, A up. One left down would alter whatever is
  // typed next.
  for (int i = 0; i < keyChord.modifierCount; ++i) keys.PostKey(keyChord.modifiers[i], true);
  keys.PostKey(keyChord.key, true);
  keys.PostKey(keyChord.key, false);
  for (int i = keyChord.modifierCount - 1; i >= 0; --i) keys.PostKey(keyChord.modifiers[i], false);
}

void HIDPostAuxKey(EventDriverHandle& handle, int auxKey) {
  EventPoster* driver = handle.get_event_driver();
  if (!driver) return;
  PostedEvent event;
  event.type = 14;  // system defined
  event.systemSubtype = 8;  // auxiliary control buttons
  // Key code in the upper half; 0x0A00 is key down without repeat. Receivers never see a key up.
  event.data[0] = static_cast<int32_t>(static_cast<uint32_t>(auxKey) * 65536u + 0x0A00u);
  // For auxKey 2, data[0] is now 2 * 65536 + 0x0A00 = 0x20A00.
  driver->Post(event);
}

int SendAppleEventToSystemProcess(SystemProcess& systemProcess, const char* eventId) {
  return systemProcess.Send(eventId);
}

void getProcessToFront(ProcessList& processes, Log& log, std::string_view name) {
  ProcessList::ProcessId process = ProcessList::kNoProcess;
  if (!processes.FrontProcess(process)) {
    log.Write(Log::Sink::System, "GetFrontProcess error");
    return;
  }
  const ProcessList::ProcessId start = process;
  std::string firstName;
  bool haveFirst = false;
  for (;;) {
    if (!processes.NextProcess(process)) {
      // At the end of the list, kNoProcess restarts the walk from its beginning, so that processes
      // listed before the front one are visited too. A second failure means there is nothing to
      // walk.
      process = ProcessList::kNoProcess;
      if (!processes.NextProcess(process)) return;
    }
    ProcessList::ProcessInfo info;
    if (!processes.ProcessInformation(process, info)) return;
    if (!info.backgroundOnly) {
      if (info.name == name) {
        processes.SetFrontProcess(process);
        return;
      }
      if (!haveFirst) {
        firstName = info.name;
        haveFirst = true;
      } else if (info.name == firstName) {
        return;  // went round: no such process
      }
    }
    // With only background processes the name check never ends the walk; one round does.
    if (process == start) return;
  }
}

int SimpleRunAppleScript(MediaPlayer& player, const char* script) { return player.Run(script); }

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool IsURLCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

}  // namespace

bool IsURLString(std::string_view text) {
  if (text.empty()) return false;
  bool fragment = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: in "a%4" the size is 3 and i is 1, so 1 + 2 >= 3
      // rejects it, while "a%41" goes on to the digit test.
      if (i + 2 >= text.size()) return false;
      if (!IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) return false;
      i += 2;
      continue;
    }
    // The mark is also in IsURLCharacter's list, but has to be caught here first to be counted.
    if (c == '#') {
      if (fragment) return false;
      fragment = true;
      continue;
    }
    if (!IsURLCharacter(c)) return false;
  }
  return true;
}

void OpenAddress(Workspace& workspace, const std::string& address) {
  if (address.empty()) return;
  std::string url = address;
  // "https:" is kept like the others: prefixing it would give "http://https://...".
  if (!StartsWith(url, "http:") && !StartsWith(url, "https:") && !StartsWith(url, "file:") && !StartsWith(url, "ftp:"))
    url = "http://" + url;
  if (!IsURLString(url)) return;
  workspace.OpenURL(url);
}
