/*
 * Checks the controller from the outside: a notification goes in, and the keys, events, requests
 * and shown text that come out are compared. A table of expected effects is run against each
 * catalogue entry that the manager carries out, and a separate test keeps table and catalogue
 * equal. The other tests cover the settings files, the choice of language, the smart search panel
 * and malformed messages. Changed settings take effect in two steps, since a notification only
 * schedules a reload and ports.clock.AdvanceBy(0) then runs it; a test that skips the second step
 * still sees the old settings.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "ActionHostGlobals.h"
#include "ControllerFixture.h"
#include "FunctionCatalogue.h"

namespace {

using ControllerTest = ControllerFixture;

// One expected row: the parameter to send, the text it must show and the exact output of
// Effects().
struct Routed {
  std::string param1;
  std::string text;  // shown in English; empty: none
  std::string effects;
};

// The complete address, since the plain fake keyboard of this fixture copies nothing and the query
// stays empty.
const std::string kGoogleEnglish = "http://www.google.com/search?hl=en&q=";

// Every function the function manager carries out, with what it does on Linux: the keys
// pressed and released in order (virtual codes: 55 Super, 56 Shift, 58 Alt, 59 Ctrl, 117
// Delete, 128 Print, 69/78 keypad plus/minus, 123/124 Left/Right), or the service asked.
const std::map<std::pair<std::string, std::string>, Routed>& RoutingTable() {
  // Effects are compared as whole strings, so an extra key fails a row as surely as a missing one.
  // An empty effect is an expectation too: EjectImage and ScrollZoomMode may show their text but
  // must touch no port. KeyStroke takes its modifiers from the parameter, so 1048576 presses 55,
  // while the fixed shortcuts such as Copy press 59.
  static const std::map<std::pair<std::string, std::string>, Routed> table = {
      {{"System", "PageUp"}, {"", "Page Up", "keys 116+ 116-\n"}},
      {{"System", "PageDown"}, {"", "Page Down", "keys 121+ 121-\n"}},
      {{"System", "Back"}, {"", "Back", "keys 58+ 123+ 123- 58-\n"}},
      {{"System", "Forward"}, {"", "Forward", "keys 58+ 124+ 124- 58-\n"}},
      {{"System", "Quit"}, {"", "Quit", "keys 59+ 12+ 12- 59-\n"}},
      {{"System", "FileNew"}, {"", "New File", "keys 59+ 45+ 45- 59-\n"}},
      {{"System", "FileOpen"}, {"", "Open File", "keys 59+ 31+ 31- 59-\n"}},
      {{"System", "MoveToTrash"}, {"", "Move to Trash", "keys 117+ 117-\n"}},
      {{"System", "EjectImage"}, {"", "Eject Disk Image", ""}},
      {{"System", "CloseWindow"}, {"", "Close Window", "keys 59+ 13+ 13- 59-\n"}},
      {{"System", "CaptureScreen"}, {"", "Capture Screen", "keys 128+ 128-\n"}},
      {{"System", "CaptureRectSection"}, {"", "Capture Selection", "keys 56+ 128+ 128- 56-\n"}},
      {{"System", "BrightUp"}, {"", "Brightness Up", "aux 2\n"}},
      {{"System", "BrightDown"}, {"", "Brightness Down", "aux 3\n"}},
      {{"System", "ShutDown"}, {"", "Shut Down", "system shut\n"}},
      {{"System", "Restart"}, {"", "Restart", "system rest\n"}},
      {{"System", "Sleep"}, {"", "Sleep", "system slep\n"}},
      {{"System", "OpenItem"}, {"example.org/a", "Open Item", "open http://example.org/a\n"}},
      {{"System", "KeyStroke"}, {"1048576,8", "", "keys 55+ 8+ 8- 55-\n"}},
      {{"System", "ZoomIn"}, {"", "", "keys 59+ 69+ 69- 59-\n"}},
      {{"System", "ZoomOut"}, {"", "", "keys 59+ 78+ 78- 59-\n"}},
      {{"System", "Finder"}, {"", "", "files folder file:///home/ana/\n"}},
      {{"Office", "Undo"}, {"", "Undo", "keys 59+ 6+ 6- 59-\n"}},
      {{"Office", "Cut"}, {"", "Cut", "keys 59+ 7+ 7- 59-\n"}},
      {{"Office", "Copy"}, {"", "Copy", "keys 59+ 8+ 8- 59-\n"}},
      {{"Office", "Paste"}, {"", "Paste", "keys 59+ 9+ 9- 59-\n"}},
      {{"Office", "Save"}, {"", "Save", "keys 59+ 1+ 1- 59-\n"}},
      {{"Office", "Print"}, {"", "Print", "keys 59+ 35+ 35- 59-\n"}},
      {{"Media", "VolumeUp"}, {"", "", "aux 0\n"}},
      {{"Media", "VolumeDown"}, {"", "", "aux 1\n"}},
      {{"Media", "Mute"}, {"", "", "aux 7\n"}},
      {{"Media", "EjectCD"}, {"", "Eject CD", "eject\n"}},
      {{"Media", "PreviousTrack"}, {"", "Previous Track", "script previous track\n"}},
      {{"Media", "Rewind"}, {"", "Rewind", "script rewind\n"}},
      {{"Media", "Play"}, {"", "Play/Pause", "script if(player state is paused) or (player state is stopped) then\n"}},
      {{"Media", "Stop"}, {"", "Stop", "script stop\n"}},
      {{"Media", "FastForward"}, {"", "Fast Forward", "script fast forward\n"}},
      {{"Media", "NextTrack"}, {"", "Next Track", "script next track\n"}},
      {{"Browser", "SmartSearch"}, {"English,Google,False", "Smart Search", "keys 59+ 8+ 8- 59-\nopen " + kGoogleEnglish + "\n"}},
      {{"Browser", "AddFavorite"}, {"", "Add Bookmark", "keys 59+ 2+ 2- 59-\n"}},
      {{"Browser", "LaunchURL"}, {"file:///tmp/x", "Launch URL", "open file:///tmp/x\n"}},
      {{"Paint", "LayerSwitchUp"}, {"", "Next Layer Up", "keys 116+ 116-\n"}},
      {{"Paint", "LayerSwitchDown"}, {"", "Next Layer Down", "keys 121+ 121-\n"}},
      {{"Paint", "BrushSizeLarge"}, {"", "Larger Brush", "keys 30+ 30-\n"}},
      {{"Paint", "BrushSizeSmall"}, {"", "Smaller Brush", "keys 33+ 33-\n"}},
      {{"Paint", "CanvasRotationLeft"}, {"", "Rotate Canvas Left", "keys 59+ 33+ 33- 59-\n"}},
      {{"Paint", "CanvasRotationRight"}, {"", "Rotate Canvas Right", "keys 59+ 30+ 30- 59-\n"}},
      {{"Mouse", "ShowDPI"}, {"800", "", "dpi 800\n"}},
      {{"Mouse", "ScrollZoomMode"}, {"True", "Zoom Mode", ""}},
  };
  return table;
}

// Keeps pointers to the entries, so what Functions() gives access to must last for the whole test
// run. Entries with another executor are left out.
std::vector<const FunctionEntry*> ForwardedFunctions() {
  std::vector<const FunctionEntry*> forwarded;
  for (const FunctionEntry& f : FunctionCatalogue::Functions())
    if (f.executor == FunctionExecutor::Manager) forwarded.push_back(&f);
  return forwarded;
}

// ControllerFixture is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RoutingTest : public ControllerFixture, public ::testing::WithParamInterface<const FunctionEntry*> {};

TEST_P(RoutingTest, ForwardedFunctionReachesItsAction) {
  const FunctionEntry& f = *GetParam();
  auto row = RoutingTable().find({std::string(f.group), std::string(f.name)});
  // Ends the test here when the row is missing, because the lines below read through the iterator.
  ASSERT_NE(row, RoutingTable().end()) << "no expected effect";
  Start();
  Send(std::string(f.group), std::string(f.name), row->second.param1);
  EXPECT_EQ(Effects(), row->second.effects);
  if (row->second.text.empty()) {
    // No text in the row means that none may be shown, not that the text is left unchecked.
    EXPECT_TRUE(text.Texts().empty());
  } else {
    EXPECT_EQ(text.Texts(), std::vector<std::string>{row->second.text});
    EXPECT_TRUE(text.Visible());
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RoutingTest, ::testing::ValuesIn(ForwardedFunctions()),
                         [](const ::testing::TestParamInfo<const FunctionEntry*>& info) {
                           // Gives names such as Office_Copy. They must be unique and made of
                           // letters, digits and underscores, so catalogue names have to keep to
                           // that.
                           return std::string(info.param->group) + "_" + std::string(info.param->name);
                         });

// Compares in both directions. RoutingTest fails on an entry without a row, but a row without an
// entry would never be run and is noticed only here.
TEST(RoutingTableTest, CoversExactlyTheForwardedFunctions) {
  std::set<std::pair<std::string, std::string>> forwarded;
  for (const FunctionEntry* f : ForwardedFunctions()) forwarded.insert({std::string(f->group), std::string(f->name)});
  std::set<std::pair<std::string, std::string>> routed;
  for (const auto& [id, row] : RoutingTable()) routed.insert(id);
  EXPECT_EQ(routed, forwarded);
}

TEST_F(ControllerTest, ListensOnTheInstallationsNamesAndStopsListeningWhenGone) {
  Start();
  EXPECT_EQ(actionhost::g_FuncMsgName, kFuncAction);
  EXPECT_EQ(actionhost::g_FuncLanguageMsg, kLanguageChange);
  EXPECT_EQ(actionhost::g_FuncSetMsg, kSetChange);
  // One observer for each of the three names above.
  EXPECT_EQ(notifications.ObserverCount(), 3u);
  // Destroying the controller must remove its observers and empty the global name, or a later
  // message would still find a listener.
  controller.reset();
  EXPECT_EQ(notifications.ObserverCount(), 0u);
  EXPECT_TRUE(actionhost::g_FuncMsgName.empty());
  Send("Office", "Copy");
  EXPECT_EQ(Effects(), "");
}

TEST_F(ControllerTest, OtherInstallationNamesComeFromTheResources) {
  TestFolder root;
  root.Write("Resources/UIInfo.xml",
             PlistText("<dict><key>Company</key><string>Acme</string><key>Project</key><string>Pad</string></dict>"));
  // Must come before Start(), which works with the locations it finds in the platform. The folder
  // holds no more than the names, while the applications still come from the shipped tree.
  platform.locations = Locations(SUITE_DATA_DIR "/Applications", home.Path(), root.File("Resources"));
  Start();
  EXPECT_EQ(actionhost::g_FuncMsgName, "Acme_Pad_Func_Action");
  // The usual name is no longer heard, so only the post under the new name below may type the
  // chord.
  Send("Office", "Copy");
  EXPECT_EQ(Effects(), "");
  notifications.Post("Acme_Pad_Func_Action", FunctionInfo("Office", "Copy"));
  EXPECT_EQ(Effects(), "keys 59+ 8+ 8- 59-\n");
}

TEST_F(ControllerTest, FirstStartCopiesTheShippedSettingsIntoTheHome) {
  Start();
  // The home starts empty, so a file found here was put there by Start(). Whole contents are
  // compared.
  EXPECT_EQ(TestFolder::Read(UserFile("SetUI.xml")),
            TestFolder::Read(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/SetUI.xml"));
  EXPECT_EQ(TestFolder::Read(UserFile("FunctionSet.xml")),
            TestFolder::Read(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/FunctionSet.xml"));
  // The shipped look: white, 30 points, shown.
  EXPECT_TRUE(controller->ShowsStr());
  EXPECT_EQ(text.Color(), (RGBAColor{1, 1, 1, 1}));
  EXPECT_EQ(text.Size(), 30);
}

TEST_F(ControllerTest, TextSwitchedOffStillRunsTheAction) {
  WriteFunctionSet("False");
  Start();
  EXPECT_FALSE(controller->ShowsStr());
  Send("Office", "Paste");
  // The setting governs the display alone; the keys are posted as usual.
  EXPECT_EQ(Effects(), "keys 59+ 9+ 9- 59-\n");
  EXPECT_TRUE(text.Texts().empty());
  EXPECT_FALSE(text.Visible());
}

TEST_F(ControllerTest, OnlyTheExactTrueShowsText) {
  // The value is compared with its case, so "true" counts as off.
  WriteFunctionSet("true");
  Start();
  Send("Office", "Paste");
  EXPECT_TRUE(text.Texts().empty());
}

TEST_F(ControllerTest, TextSettingsChangeOnTheirNotification) {
  Start();
  Send("Office", "Undo");
  EXPECT_EQ(text.Texts().size(), 1u);

  WriteFunctionSet("True", 60,
                   "<key>StrColor</key><dict><key>r</key><real>1</real><key>g</key><real>0.5</real>"
                   "<key>b</key><real>0</real><key>a</key><real>0.75</real></dict>");
  notifications.Post(kSetChange, {});
  // Runs the reload that the notification scheduled. The file on its own changes nothing.
  ports.clock.AdvanceBy(0);
  EXPECT_EQ(text.Size(), 60);
  // 0.5 and 0.75 have exact binary forms, so comparing floats for equality works here.
  EXPECT_EQ(text.Color(), (RGBAColor{1, 0.5f, 0, 0.75f}));

  WriteFunctionSet("False");
  notifications.Post(kSetChange, {});
  ports.clock.AdvanceBy(0);
  Send("Office", "Undo");
  // Still the one text from the first Undo, shown before the text was switched off.
  EXPECT_EQ(text.Texts().size(), 1u);
  // Two Undo chords of four key events each, so the second one ran although its text was off.
  EXPECT_EQ(ports.keys.Keys().size(), 8u);
}

TEST_F(ControllerTest, TextSettingsMissingEverywhereShowNothing) {
  TestFolder root;
  // Works on a copy because the shipped tree must not be changed. With the file gone from there as
  // well, Start() has nothing to copy into the home.
  root.CopyShippedData();
  std::filesystem::remove(root.File("Applications/Tavrin/Borvale/Database/FunctionSet.xml"));
  platform.locations = Locations(root.File("Applications"), home.Path(), root.File("Resources"));
  Start();
  Send("Office", "Undo");
  EXPECT_EQ(Effects(), "keys 59+ 6+ 6- 59-\n");
  EXPECT_TRUE(text.Texts().empty());
  // A file that appears later is read on the next change.
  WriteFunctionSet("True");
  notifications.Post(kSetChange, {});
  ports.clock.AdvanceBy(0);
  Send("Office", "Undo");
  EXPECT_EQ(text.Texts(), std::vector<std::string>{"Undo"});
}

TEST_F(ControllerTest, LanguageChosenInSettingsThenChangedByNotification) {
  // Written before Start(), so the first text is already French without any notification.
  WriteLanguage("fr");
  Start();
  Send("System", "PageUp");
  Send("Mouse", "ScrollZoomMode", "False");
  EXPECT_EQ(text.Texts(), (std::vector<std::string>{"Page précédente", "Mode défilement"}));

  WriteLanguage("de");
  notifications.Post(kLanguageChange, {});
  ports.clock.AdvanceBy(0);
  text.ClearTexts();
  Send("System", "PageUp");
  EXPECT_EQ(text.Texts(), std::vector<std::string>{"Bild auf"});

  // An unknown language keeps the current one.
  WriteLanguage("xx");
  // The reload does run, but finds no such language and leaves German in place.
  notifications.Post(kLanguageChange, {});
  ports.clock.AdvanceBy(0);
  // Drops the French texts, so that the check below sees the new one alone.
  text.ClearTexts();
  Send("System", "PageUp");
  EXPECT_EQ(text.Texts(), std::vector<std::string>{"Bild auf"});
}

TEST_F(ControllerTest, ABurstOfChangesIsReadOnceOnTheNextTurnOfTheLoop) {
  WriteLanguage("fr");
  Start();
  // 8,000 language changes and as many text-setting changes from anybody on the bus.
  WriteLanguage("de");
  WriteFunctionSet("True", 60);
  // 16,000 notifications of two kinds end in a single timer, so the cost of a burst does not grow
  // with its length.
  for (int i = 0; i < 8000; ++i) {
    notifications.Post(kLanguageChange, {});
    notifications.Post(kSetChange, {});
  }
  // Nothing is read while the burst arrives: one reload waits for the loop.
  EXPECT_EQ(ports.clock.ActiveTimers(), 1u);
  // An action that arrives before the reload still uses the old language and text size, although
  // the new files are already on disk.
  Send("System", "PageUp");
  EXPECT_EQ(text.Texts(), std::vector<std::string>{"Page précédente"});
  EXPECT_NE(text.Size(), 60);

  // One turn of the loop brings in both changes, since language and text settings share the
  // reload.
  ports.clock.AdvanceBy(0);
  text.ClearTexts();
  Send("System", "PageUp");
  EXPECT_EQ(text.Texts(), std::vector<std::string>{"Bild auf"});
  EXPECT_EQ(text.Size(), 60);
}

TEST_F(ControllerTest, APendingReloadDiesWithTheController) {
  Start();
  notifications.Post(kLanguageChange, {});
  // The pending timer has to be cancelled here, or its callback would reach a destroyed
  // controller.
  controller.reset();
  EXPECT_EQ(ports.clock.ActiveTimers(), 0u);
  // Moves past the moment of the reload, so a callback left behind would run now and show itself.
  ports.clock.AdvanceBy(1);
}

TEST_F(ControllerTest, LanguageFollowsTheSystemThenEnglish) {
  struct Case {
    std::vector<std::string> system;
    std::string setUI;  // empty: no per-user file written
    std::string expected;
  };
  // "None" in the settings means to follow the system. The second row has no file of the user's
  // own and ends up the same way. "ja" falls back to English, and "FR" shows that the system's
  // language is matched without regard to case.
  const Case cases[] = {
      {{"fr"}, "None", "Page précédente"},
      {{"de"}, "", "Bild auf"},
      {{"ja"}, "None", "Page Up"},
      {{"FR"}, "None", "Page précédente"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system.front() + " / " + c.setUI);
    // Start() copies settings into the home, so leftovers of one case would decide the language of
    // the next.
    std::filesystem::remove_all(home.File("Tavrin"));
    if (!c.setUI.empty()) WriteLanguage(c.setUI);
    preferences.SetLanguages(c.system);
    // Emptied in place, because the platform was given this very object in the fixture's
    // constructor.
    text = {};
    Start();
    Send("System", "PageUp");
    EXPECT_EQ(text.Texts(), std::vector<std::string>{c.expected});
    // Ends this controller before the next Start(), so that two never listen at the same time.
    controller.reset();
  }
}

TEST_F(ControllerTest, WithoutLanguageTablesTheNamesAreShown) {
  TestFolder root;
  root.CopyShippedData();
  // Removes the tables themselves, so even the English fallback has nowhere to read its texts
  // from.
  std::filesystem::remove_all(root.File("Applications/Tavrin/Borvale/String"));
  std::filesystem::remove(root.File("Applications/Tavrin/Borvale/Database/SetUI.xml"));
  platform.locations = Locations(root.File("Applications"), home.Path(), root.File("Resources"));
  Start();
  Send("System", "MoveToTrash");
  Send("Mouse", "ScrollZoomMode", "False");
  Send("Mouse", "ScrollZoomMode", "True");
  // Without a table the function's own name is shown. The two modes have words of their own
  // instead, chosen by the parameter: "False" gives Scroll Mode and "True" gives Zoom Mode.
  EXPECT_EQ(text.Texts(), (std::vector<std::string>{"MoveToTrash", "Scroll Mode", "Zoom Mode"}));
}

TEST_F(ControllerTest, KeyStrokeNeedsFlagsAndAKey) {
  // The parameter is flags, a comma and a key. 1572864 is 1048576 + 524288 and so presses both 55
  // and 58. Empty flags are accepted and give the bare key, but a missing comma or a negative key
  // does nothing.
  const std::pair<std::string, std::string> cases[] = {
      {"1048576,8", "keys 55+ 8+ 8- 55-\n"},
      {"1572864,3", "keys 55+ 58+ 3+ 3- 58- 55-\n"},
      {",8", "keys 8+ 8-\n"},
      {"8", ""},
      {"1048576,-1", ""},
      {"", ""},
  };
  Start();
  for (const auto& [param, effects] : cases) {
    SCOPED_TRACE(param);
    // Effects() adds up over the test, so the keys of the previous case must go first.
    ports.keys.Clear();
    Send("System", "KeyStroke", param);
    EXPECT_EQ(Effects(), effects);
  }
  EXPECT_TRUE(text.Texts().empty());
}

TEST_F(ControllerTest, ParameterFunctionsWithoutTheirParameterDoNothingAtAll) {
  Start();
  // std::pair deduces const char* for both parts, which lets names of different lengths stand in
  // one list.
  for (const auto& [group, name] : {std::pair{"System", "OpenItem"}, std::pair{"Browser", "LaunchURL"},
                                    std::pair{"Browser", "SmartSearch"}, std::pair{"Mouse", "ShowDPI"},
                                    std::pair{"Mouse", "ScrollZoomMode"}}) {
    SCOPED_TRACE(name);
    Send(group, name, "");
  }
  EXPECT_EQ(Effects(), "");
  // The text is held back as well, so the user does not see the name of an action that did not
  // run.
  EXPECT_TRUE(text.Texts().empty());
}

TEST_F(ControllerTest, ScrollModeOnlyShowsItsText) {
  Start();
  Send("Mouse", "ScrollZoomMode", "False");
  EXPECT_EQ(text.Texts(), std::vector<std::string>{"Scroll Mode"});
  EXPECT_EQ(Effects(), "");
}

TEST_F(ControllerTest, SmartSearchPanelOpensAndClosesAgain) {
  Start();
  // A third part of "True" opens the panel instead of searching at once, with the row of the named
  // engine selected.
  Send("Browser", "SmartSearch", "English,Google,True");
  EXPECT_TRUE(panel.Shown());
  EXPECT_EQ(panel.SelectedRow(), 0);
  EXPECT_EQ(controller->GetSmartSearchPanel().GetLanguage(), "English");
  EXPECT_TRUE(ports.keys.Keys().empty());  // the front application keeps its selection

  Send("Browser", "SmartSearch", "German,Wikipedia,True");
  // The same function closes a panel that is open. The row still moves to the engine of the second
  // message, here 3 for Wikipedia.
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(panel.SelectedRow(), 3);
  EXPECT_EQ(panel.Calls().back(), FakeSmartSearchPanelView::Call::EndModalSession);
  EXPECT_EQ(text.Texts(), (std::vector<std::string>{"Smart Search", "Smart Search"}));

  // The panel's button searches with the chosen row.
  Send("Browser", "SmartSearch", "English,Google,True");
  // Row 1 was not named in any message, so the address below can only come from the row chosen in
  // the panel. Its ending is Yahoo's for English.
  panel.SelectRow(1);
  controller->GetSmartSearchPanel().OnPanelSearch();
  EXPECT_FALSE(panel.Shown());
  ASSERT_EQ(ports.workspace.Opened().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // scheme.
  EXPECT_EQ(ports.workspace.Opened()[0].rfind("http://", 0), 0u);
  EXPECT_NE(ports.workspace.Opened()[0].find("/search?ei=UTF-8&p="), std::string::npos);
}

TEST_F(ControllerTest, SmartSearchWithTwoPartsOnlyShowsItsText) {
  Start();
  Send("Browser", "SmartSearch", "English,Google");
  // Three parts, but the engine is empty, so the panel stays closed. Unlike an empty parameter,
  // both of these messages still show the text.
  Send("Browser", "SmartSearch", "English,,True");
  EXPECT_EQ(text.Texts(), (std::vector<std::string>{"Smart Search", "Smart Search"}));
  EXPECT_EQ(Effects(), "");
}

TEST_F(ControllerTest, AgentGroupsAndUnknownFunctionsAreIgnored) {
  Start();
  const std::pair<const char*, const char*> ignored[] = {
      {"Click", "Button1"},   {"Pen", "PenEraser"},  {"Scroll", "ScrollUp"}, {"Default", "None"},
      {"System", "SwitchApp"}, {"Mouse", "HardwareKeyStroke"}, {"Office", "Redo"}, {"", ""},
      {"T_SET", "PostButtonMessage"}};
  // The parameter is filled in, so none of these can be dropped merely for lacking one.
  for (const auto& [group, name] : ignored) Send(group, name, "1,2,3");
  EXPECT_EQ(Effects(), "");
  EXPECT_TRUE(text.Texts().empty());
}

TEST_F(ControllerTest, MalformedUserInformationDoesNothing) {
  Start();
  // Each value has a type other than the string expected for it.
  PlistDict wrongTypes{{"Group", PlistValue(5)}, {"Name", PlistValue(PlistArray{})}, {"Param1", PlistValue(PlistDict{})}};
  // Group and name are valid here, so the dictionary in Param1 is the only thing that can stop the
  // action.
  PlistDict copyWithDictParam{{"Group", PlistValue("System")},
                              {"Name", PlistValue("OpenItem")},
                              {"Param1", PlistValue(PlistDict{{"x", PlistValue(1)}})}};
  // From the outside in: no "Function", one of the wrong type, an empty one, wrong types inside
  // it, and last the key in lower case, which counts as missing.
  const PlistDict infos[] = {
      {},
      {{"Function", PlistValue("Office,Copy")}},
      {{"Function", PlistValue(PlistArray{PlistValue("Office"), PlistValue("Copy")})}},
      {{"Function", PlistValue(PlistDict{})}},
      {{"Function", PlistValue(wrongTypes)}},
      {{"Function", PlistValue(copyWithDictParam)}},
      {{"function", PlistValue(PlistDict{{"Group", PlistValue("Office")}, {"Name", PlistValue("Copy")}})}},
  };
  for (const PlistDict& info : infos) notifications.Post(kFuncAction, info);
  EXPECT_EQ(Effects(), "");
  EXPECT_TRUE(text.Texts().empty());
  // A missing entry and one of the wrong type are logged differently, which helps to find the
  // sender's mistake.
  EXPECT_TRUE(ports.log.Contains("Func_Action: no \"Function\"; ignored"));
  EXPECT_TRUE(ports.log.Contains("Func_Action: \"Function\" is not a dictionary; ignored"));

  // The other two notifications never read theirs.
  notifications.Post(kLanguageChange, {{"Function", PlistValue(3)}});
  notifications.Post(kSetChange, {{"x", PlistValue(PlistArray{})}});
  ports.clock.AdvanceBy(0);
  // After all the malformed messages the controller must still carry out a good one.
  Send("Office", "Copy");
  EXPECT_EQ(Effects(), "keys 59+ 8+ 8- 59-\n");
}

TEST_F(ControllerTest, MalformedSettingsFilesKeepTheDefaults) {
  // A valid property list, but an array where a dictionary is needed. The file written next fails
  // earlier, since it cannot be parsed at all.
  WriteUserFile("SetUI.xml", "<array><string>fr</string></array>");
  home.Write("Tavrin/Borvale/Database/FunctionSet.xml", "not a property list");
  Start();
  Send("System", "PageUp");
  EXPECT_EQ(Effects(), "keys 116+ 116-\n");
  EXPECT_TRUE(text.Texts().empty());  // text off by default
  // This time the file parses, but "Function" is a string. The reload must not take its "True" for
  // the switch.
  WriteUserFile("FunctionSet.xml", "<dict><key>Function</key><string>True</string></dict>");
  notifications.Post(kSetChange, {});
  ports.clock.AdvanceBy(0);
  Send("System", "PageUp");
  EXPECT_TRUE(text.Texts().empty());
}

TEST_F(ControllerTest, DamagedSettingsFilesAreNamedAtTheDefaultLevelAFewTimesAMinute) {
  WriteUserFile("SetUI.xml", "<array><string>fr</string></array>");
  home.Write("Tavrin/Borvale/Database/FunctionSet.xml", "not a property list");
  Start();
  // The two kinds of damage get different messages, and both name the file. Only the unreadable
  // one advises removing it, since a first start copies the shipped file to where none exists.
  EXPECT_TRUE(ports.log.Contains("settings not loaded: " + UserFile("SetUI.xml") + " has the wrong shape"));
  EXPECT_TRUE(ports.log.Contains("settings not loaded: " + UserFile("FunctionSet.xml") +
                                 " is not a property list; remove it to get the shipped copy again"));
  // 200 rounds of 0.01 are 2 seconds on the fake clock, and each round gives the reload a chance
  // to run on the damaged files.
  for (int i = 0; i < 200; ++i) {
    notifications.Post(kSetChange, {});
    notifications.Post(kLanguageChange, {});
    ports.clock.AdvanceBy(0.01);
  }
  int lines = 0;
  // The comparison adds 1 for each matching line and 0 for the others.
  for (const auto& line : ports.log.Lines()) lines += line.text.find("settings not loaded") != std::string::npos;
  // The lines written by Start() count too, so the 400 notifications may add only a few more.
  EXPECT_LE(lines, 5);
}

}  // namespace
