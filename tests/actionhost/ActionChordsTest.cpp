#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionPorts.h"
#include "BrowserFunc.h"
#include "OfficeFunc.h"
#include "PaintFunc.h"
#include "SystemFunc.h"

namespace {

struct Actions {
  ActionPorts ports;
  SystemFunc system{ports.keys, ports.events, ports.workspace, ports.systemProcess, ports.processes, ports.log};
  OfficeFunc office{ports.keys};
  PaintFunc paint{ports.keys};
  BrowserFunc browser{ports.keys, ports.clipboard, ports.clock, ports.workspace, ports.processes, ports.log};
};

TEST(ActionChords, EveryShortcutPostsItsChordAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void(Actions&)> run;
    std::vector<Key> expected;
  };
  const Case cases[] = {
      {"Quit", [](Actions& a) { a.system.Quit(); }, ChordKeys({kCmd}, 12)},
      {"FileNew", [](Actions& a) { a.system.FileNew(); }, ChordKeys({kCmd}, 45)},
      {"FileOpen", [](Actions& a) { a.system.FileOpen(); }, ChordKeys({kCmd}, 31)},
      {"MoveToTrash", [](Actions& a) { a.system.MoveToTrash(); }, ChordKeys({kCmd}, 51)},
      {"EjectImage", [](Actions& a) { a.system.EjectImage(); }, ChordKeys({kCmd}, 14)},
      {"CloseWindow", [](Actions& a) { a.system.CloseWindow(); }, ChordKeys({kCmd}, 13)},
      {"CaptureScreen", [](Actions& a) { a.system.CaptureScreen(); }, ChordKeys({kCmd, kShift}, 20)},
      {"CaptureRectSection", [](Actions& a) { a.system.CaptureRectSection(); }, ChordKeys({kCmd, kShift}, 21)},
      {"ZoomIn", [](Actions& a) { a.system.ZoomIn(); }, ChordKeys({kCmd, kShift}, 24)},
      {"ZoomOut", [](Actions& a) { a.system.ZoomOut(); }, ChordKeys({kCmd}, 27)},
      {"PageUp", [](Actions& a) { a.system.PageUp(); }, ChordKeys({}, 116)},
      {"PageDown", [](Actions& a) { a.system.PageDown(); }, ChordKeys({}, 121)},
      {"Forward", [](Actions& a) { a.system.Forward(); }, ChordKeys({kCmd}, 30)},
      {"Back", [](Actions& a) { a.system.Back(); }, ChordKeys({kCmd}, 33)},
      {"Finder", [](Actions& a) { a.system.Finder(); }, ChordKeys({kCmd}, 45)},
      {"FileSearch", [](Actions& a) { a.system.FileSearch(); }, ChordKeys({kCmd}, 3)},
      {"Undo", [](Actions& a) { a.office.Undo(); }, ChordKeys({kCmd}, 6)},
      {"Cut", [](Actions& a) { a.office.Cut(); }, ChordKeys({kCmd}, 7)},
      {"Copy", [](Actions& a) { a.office.Copy(); }, ChordKeys({kCmd}, 8)},
      {"Paste", [](Actions& a) { a.office.Paste(); }, ChordKeys({kCmd}, 9)},
      {"Save", [](Actions& a) { a.office.Save(); }, ChordKeys({kCmd}, 1)},
      {"Print", [](Actions& a) { a.office.Print(); }, ChordKeys({kCmd}, 35)},
      {"LayerSwitchUp", [](Actions& a) { a.paint.LayerSwitchUp(); }, ChordKeys({kOpt}, 30)},
      {"LayerSwitchDown", [](Actions& a) { a.paint.LayerSwitchDown(); }, ChordKeys({kOpt}, 33)},
      {"BrushSizeLarge", [](Actions& a) { a.paint.BrushSizeLarge(); }, ChordKeys({}, 30)},
      {"BrushSizeSmall", [](Actions& a) { a.paint.BrushSizeSmall(); }, ChordKeys({}, 33)},
      {"RotationLeft", [](Actions& a) { a.paint.RotationLeft(); }, ChordKeys({kOpt}, 105)},
      {"RotationRight", [](Actions& a) { a.paint.RotationRight(); }, ChordKeys({kOpt}, 107)},
      {"AddFavorite", [](Actions& a) { a.browser.AddFavorite(); }, ChordKeys({kCmd}, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actions a;
    c.run(a);
    EXPECT_EQ(a.ports.keys.Keys(), c.expected);
    EXPECT_TRUE(a.ports.events.Events().empty());
    EXPECT_TRUE(a.ports.workspace.Opened().empty());
  }
}

TEST(ActionChords, TwoModifiersGoDownInOrderAndUpInReverse) {
  Actions a;
  a.system.CaptureScreen();
  EXPECT_EQ(a.ports.keys.Keys(),
            (std::vector<Key>{Down(kCmd), Down(kShift), Down(20), Up(20), Up(kShift), Up(kCmd)}));
}

}  // namespace
