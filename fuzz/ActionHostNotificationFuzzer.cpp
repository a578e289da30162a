// User information of the function manager's three messages ("Func_Action",
// "Func_Language_Change", "Func_Set_Change"), delivered through the notification centre.
// The first byte chooses the message; the rest is the user information (see FuzzPlist).
// A "Text" string in it becomes the clipboard's text, for the searches that read it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ActionHostPlatform.h"
#include "Controller.h"
#include "FakeClock.h"
#include "FakeEventPoster.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "FuzzPlist.h"
#include "NullPorts.h"
#include "TestFolder.h"

namespace {

struct HostWorld {
  HostWorld()
      : platform{clock,         log,     notifications, keys,     events,
                 workspace,     clipboard, fileManager, systemProcess, player,
                 preferences,   Locations(SUITE_DATA_DIR "/Applications", home.Path(), SUITE_DATA_DIR "/Resources"),
                 home.Path(),   text,      resolution,  panel} {
    events.SetObserver(nullptr, false);
    controller = std::make_unique<Controller>(platform);
    controller->awakeFromNib();
  }
  TestFolder home;
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter notifications;
  NullKeyPoster keys;
  FakeEventPoster events;
  NullWorkspace workspace;
  NullClipboard clipboard;
  NullFileManager fileManager;
  NullSystemProcess systemProcess;
  NullMediaPlayer player;
  FakePreferences preferences{{"en"}};
  NullFunctionTextView text;
  NullResolutionView resolution;
  NullSmartSearchPanelView panel;
  ActionHostPlatform platform;
  std::unique_ptr<Controller> controller;
};

HostWorld& World() {
  static HostWorld* world = new HostWorld();
  return *world;
}

constexpr const char* kMessages[] = {"Tavrin_Borvale_Func_Action", "Tavrin_Borvale_Func_Language_Change",
                                     "Tavrin_Borvale_Func_Set_Change"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  HostWorld& w = World();
  const PlistDict info = FuzzPlist::Dict(data + 1, size - 1);
  w.clipboard.text.clear();
  if (auto it = info.find("Text"); it != info.end() && it->second.IsString()) {
    const std::string& t = *it->second.AsString();
    // Bytes widen to characters; the top eight byte values stand for lone surrogate halves.
    for (char c : t) {
      const uint8_t b = static_cast<uint8_t>(c);
      w.clipboard.text.push_back(b >= 0xF8 ? static_cast<char16_t>((b & 4 ? 0xDC00 : 0xD800) + (b & 3)) : b);
    }
  }
  w.notifications.Post(kMessages[data[0] % 3], info);
  // Let the overlay fade and every timer the action started run out.
  w.clock.AdvanceBy(30.0);
  w.log.Clear();
  w.notifications.ClearPosted();
  return 0;
}
