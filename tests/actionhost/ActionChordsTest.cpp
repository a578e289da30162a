#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionPorts.h"
#include "BrowserFunc.h"
#include "OfficeFunc.h"
#include "FunctionShortcuts.h"
#include "PaintFunc.h"
#include "PostKeyChord.h"
#include "SystemFunc.h"

namespace {

constexpr uint16_t kDelete = 117, kPrint = 128, kKeypadPlus = 69, kKeypadMinus = 78, kLeft = 123, kRight = 124;

struct Actions {
  ActionPorts ports;
  SystemFunc system{ports.keys, ports.events, ports.workspace, ports.systemProcess, ports.fileManager, ports.log,
                    "/home/ana"};
  OfficeFunc office{ports.keys};
  PaintFunc paint{ports.keys};
  BrowserFunc browser{ports.keys,      ports.clipboard, ports.clock, ports.workspace,
                      ports.fileManager, ports.log,     "/home/ana"};
};

TEST(ActionChords, EveryShortcutPostsItsChordAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void(Actions&)> run;
    std::vector<Key> expected;
  };
  const Case cases[] = {
      {"Quit", [](Actions& a) { a.system.Quit(); }, ChordKeys({kCtrl}, 12)},
      {"FileNew", [](Actions& a) { a.system.FileNew(); }, ChordKeys({kCtrl}, 45)},
      {"FileOpen", [](Actions& a) { a.system.FileOpen(); }, ChordKeys({kCtrl}, 31)},
      {"MoveToTrash", [](Actions& a) { a.system.MoveToTrash(); }, ChordKeys({}, kDelete)},
      {"EjectImage", [](Actions& a) { a.system.EjectImage(); }, {}},
      {"CloseWindow", [](Actions& a) { a.system.CloseWindow(); }, ChordKeys({kCtrl}, 13)},
      {"CaptureScreen", [](Actions& a) { a.system.CaptureScreen(); }, ChordKeys({}, kPrint)},
      {"CaptureRectSection", [](Actions& a) { a.system.CaptureRectSection(); }, ChordKeys({kShift}, kPrint)},
      {"ZoomIn", [](Actions& a) { a.system.ZoomIn(); }, ChordKeys({kCtrl}, kKeypadPlus)},
      {"ZoomOut", [](Actions& a) { a.system.ZoomOut(); }, ChordKeys({kCtrl}, kKeypadMinus)},
      {"PageUp", [](Actions& a) { a.system.PageUp(); }, ChordKeys({}, 116)},
      {"PageDown", [](Actions& a) { a.system.PageDown(); }, ChordKeys({}, 121)},
      {"Forward", [](Actions& a) { a.system.Forward(); }, ChordKeys({kAlt}, kRight)},
      {"Back", [](Actions& a) { a.system.Back(); }, ChordKeys({kAlt}, kLeft)},
      {"Undo", [](Actions& a) { a.office.Undo(); }, ChordKeys({kCtrl}, 6)},
      {"Cut", [](Actions& a) { a.office.Cut(); }, ChordKeys({kCtrl}, 7)},
      {"Copy", [](Actions& a) { a.office.Copy(); }, ChordKeys({kCtrl}, 8)},
      {"Paste", [](Actions& a) { a.office.Paste(); }, ChordKeys({kCtrl}, 9)},
      {"Save", [](Actions& a) { a.office.Save(); }, ChordKeys({kCtrl}, 1)},
      {"Print", [](Actions& a) { a.office.Print(); }, ChordKeys({kCtrl}, 35)},
      {"LayerSwitchUp", [](Actions& a) { a.paint.LayerSwitchUp(); }, ChordKeys({}, 116)},
      {"LayerSwitchDown", [](Actions& a) { a.paint.LayerSwitchDown(); }, ChordKeys({}, 121)},
      {"BrushSizeLarge", [](Actions& a) { a.paint.BrushSizeLarge(); }, ChordKeys({}, 30)},
      {"BrushSizeSmall", [](Actions& a) { a.paint.BrushSizeSmall(); }, ChordKeys({}, 33)},
      {"RotationLeft", [](Actions& a) { a.paint.RotationLeft(); }, ChordKeys({kCtrl}, 33)},
      {"RotationRight", [](Actions& a) { a.paint.RotationRight(); }, ChordKeys({kCtrl}, 30)},
      {"AddFavorite", [](Actions& a) { a.browser.AddFavorite(); }, ChordKeys({kCtrl}, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actions a;
    c.run(a);
    EXPECT_EQ(a.ports.keys.Keys(), c.expected);
    EXPECT_TRUE(a.ports.events.Events().empty());
    EXPECT_TRUE(a.ports.workspace.Opened().empty());
    EXPECT_TRUE(a.ports.fileManager.Requests().empty());
  }
}

TEST(ActionChords, NoShortcutPressesSuper) {
  for (const KeyChord& c : {chord::Quit, chord::FileNew, chord::FileOpen, chord::MoveToTrash, chord::EjectImage,
                            chord::CloseWindow, chord::CaptureScreen, chord::CaptureRectSection, chord::ZoomIn,
                            chord::ZoomOut, chord::PageUp, chord::PageDown, chord::Forward, chord::Back, chord::Undo,
                            chord::Cut, chord::Copy, chord::Paste, chord::Save, chord::Print, chord::LayerSwitchUp,
                            chord::LayerSwitchDown, chord::BrushSizeLarge, chord::BrushSizeSmall, chord::RotationLeft,
                            chord::RotationRight, chord::AddFavorite, chord::SwitchApp}) {
    EXPECT_NE(c.key, kSuper);
    for (int i = 0; i < c.modifierCount; ++i) EXPECT_NE(c.modifiers[i], kSuper);
  }
}

TEST(ActionChords, TwoModifiersGoDownInOrderAndUpInReverse) {
  FakeKeyPoster keys;
  PostKeyChord(keys, KeyChord{2, {kCtrl, kShift}, 20});
  EXPECT_EQ(keys.Keys(), (std::vector<Key>{Down(kCtrl), Down(kShift), Down(20), Up(20), Up(kShift), Up(kCtrl)}));
}

TEST(ActionChords, AChordWithoutAKeyPressesNothing) {
  FakeKeyPoster keys;
  PostKeyChord(keys, KeyChord{1, {kCtrl}, keycode::kNoKey});
  EXPECT_TRUE(keys.Keys().empty());
}

}  // namespace
