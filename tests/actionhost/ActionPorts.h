#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "FakeClipboard.h"
#include "FakeClock.h"
#include "FakeEventPoster.h"
#include "FakeFileManager.h"
#include "FakeKeyPoster.h"
#include "FakeLog.h"
#include "FakeMediaPlayer.h"
#include "FakeSystemProcess.h"
#include "FakeWorkspace.h"

// Every port the actions use, as fakes.
struct ActionPorts {
  FakeKeyPoster keys;
  FakeEventPoster events;
  FakeWorkspace workspace;
  FakeSystemProcess systemProcess;
  FakeFileManager fileManager;
  FakeLog log;
  FakeMediaPlayer player;
  FakeClipboard clipboard;
  FakeClock clock;
};

using Key = FakeKeyPoster::Key;
inline Key Down(uint16_t code) { return {code, true}; }
inline Key Up(uint16_t code) { return {code, false}; }

// Modifiers down in the order given, the key down and up, the modifiers up in reverse.
inline std::vector<Key> ChordKeys(std::initializer_list<uint16_t> modifiers, uint16_t key) {
  std::vector<Key> keys;
  for (uint16_t m : modifiers) keys.push_back(Down(m));
  keys.push_back(Down(key));
  keys.push_back(Up(key));
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) keys.push_back(Up(*it));
  return keys;
}

inline std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> keys;
  for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
  return keys;
}

inline constexpr uint16_t kCmd = 55, kShift = 56, kOpt = 58, kCtrl = 59;
// Alt and Super are the Linux names of the keys at the Option and Command positions.
inline constexpr uint16_t kAlt = kOpt, kSuper = kCmd;
