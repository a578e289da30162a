/*
 * Feeds hand-built button events straight into FunctionGeneral and checks the mouse events, key
 * events and notifications that the fakes record. SetUp plugs one tablet into slot 0; Down and Up
 * go through Call, and Take reads and empties the event record, so each expectation covers only
 * what came since the last look. What a press leaves behind lives in the device's special-function
 * data and in globals such as g_bSetMouseButton1Lock, which is why many tests check those beside
 * the events. The parameterised suites take clicks, scrolls and forwarding; the plain tests take
 * locks, pen functions, disallowed presses and reloading.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "AgentFixture.h"
#include "CTabletDevice.h"
#include "FunctionGeneral.h"
#include "FunctionXml.h"
#include "PenXml.h"
#include "VirtualMouse.h"

namespace {

constexpr uint32_t kLoc = 0x100;
// The first number sits in the high 16 bits: 0x1234 * 65536 + 0x10 = 305397776.
constexpr uint32_t kDeviceID = 305397776;  // 0x1234/0x0010
constexpr uint16_t kAltKey = 58, kTabKey = 48;  // the switcher holds Alt, not Super
const std::string kFuncAction = "Tavrin_Borvale_Func_Action";
const std::string kButtonPush = "Tavrin_Borvale_T_Interface_Button_Push";

// "1" left-down, "12:120000" flags changed, "25#2" other-down of button 2, "22:3,0" a
// scroll of 3 up: a posted sequence read at a glance.
std::string Describe(const PostedEvent& e) {
  char text[48];
  if (e.type == 12)
    std::snprintf(text, sizeof text, "12:%x", e.flags);
  else if (e.type == 25 || e.type == 26)
    std::snprintf(text, sizeof text, "%u#%d", e.type, e.buttonNumber);
  else if (e.type == 22)
    std::snprintf(text, sizeof text, "22:%d,%d", e.scroll[0], e.scroll[1]);
  else
    std::snprintf(text, sizeof text, "%u", e.type);
  // Only the type number is kept here, so a test that needs more of such an event, as the pen
  // record test does, has to read events.Events() itself.
  return text;
}

using Seq = std::vector<std::string>;

// Fills in all four keys even when a parameter is empty, because the tests compare whole
// dictionaries and a forwarded function carries empty Param1 and Param2 too.
PlistDict FunctionDict(const std::string& group, const std::string& name, const std::string& p1 = "",
                       const std::string& p2 = "") {
  PlistDict d;
  d.emplace("Group", PlistValue(group));
  d.emplace("Name", PlistValue(name));
  d.emplace("Param1", PlistValue(p1));
  d.emplace("Param2", PlistValue(p2));
  return d;
}

// One button event: a board hard button unless said otherwise.
struct Press {
  // Down and Up overwrite this, so setting it in a test has no effect. The tests name the other
  // fields in designated initializers, which must follow the order of declaration: moving a field
  // here breaks those calls.
  bool press = true;
  int index = 1;
  const char* type = "BoardHardButton";
  int32_t value1 = 0;
  int32_t value2 = 0;
  bool allow = true;
  // Goes together with type: the tests pair 1 with PenButton, 2 with the board's buttons and 3
  // with TMouseButton.
  int source = 2;
  MyDeviceState* state = nullptr;
};

}  // namespace

class Dispatch : public AgentFixture {
 protected:
  // The final Clear drops whatever starting and plugging posted, so tests can count from zero. If
  // the ASSERT fails, gtest skips the test body, so Device() never dereferences an empty slot.
  void SetUp() override {
    Start();
    Plug(kLoc);
    ASSERT_NE(g_TabletDevice[0], nullptr);
    Clear();
  }
  CTabletDevice& Device() { return *g_TabletDevice[0]; }
  void Clear() {
    events.Clear();
    keys.Clear();
    notifications.ClearPosted();
  }

  // The function and the event are locals that end with the call, so whatever a press holds until
  // its release must be kept elsewhere. Param2 is fixed to empty; a test that needs it builds its
  // own FunctionXml.
  void Call(const std::string& group, const std::string& name, const std::string& param1, Press p) {
    FunctionXml function;
    function.SetFun(group, name, param1, "");
    TagButtonEventData event;
    event.Source = p.source;
    event.ButtonIndex = p.index;
    event.ButtonType = p.type;
    event.bPress = p.press;
    event.Value1 = p.value1;
    event.Value2 = p.value2;
    event.pDeviceState = p.state;
    FunctionGeneral(kDeviceID, kLoc, &event, &function, &Device(), p.allow);
  }
  void Down(const std::string& group, const std::string& name, const std::string& param1 = "", Press p = {}) {
    p.press = true;
    Call(group, name, param1, p);
  }
  void Up(const std::string& group, const std::string& name, const std::string& param1 = "", Press p = {}) {
    p.press = false;
    Call(group, name, param1, p);
  }
  // The events posted since the last look, then forgotten.
  Seq Take() {
    Seq out;
    for (const PostedEvent& e : events.Events()) out.push_back(Describe(e));
    events.Clear();
    return out;
  }
  // Copies the matches in posting order and, unlike Take, leaves the record as it is, so counts
  // grow until the next Clear.
  std::vector<FakeNotificationCenter::Posted> Posted(const std::string& name) const {
    std::vector<FakeNotificationCenter::Posted> out;
    for (const auto& p : notifications.PostedNotifications())
      if (p.name == name) out.push_back(p);
    return out;
  }
};

// ---- Click ------------------------------------------------------------------------------

struct ClickCase {
  const char* name;
  const char* param1;
  // Both sequences are complete: an extra event fails the case just as a missing one does, and an
  // empty list means that nothing may be posted.
  Seq press;
  Seq release;
};

class DispatchClick : public Dispatch, public ::testing::WithParamInterface<ClickCase> {};

// Take between the two calls separates what the press posts from what the release posts. A held
// modifier is raised before the button goes down and dropped before it comes up.
TEST_P(DispatchClick, HoldsItsMouseButtonWithItsModifiersFromPressToRelease) {
  const ClickCase& c = GetParam();
  Down("Click", c.name, c.param1);
  EXPECT_EQ(Take(), c.press);
  Up("Click", c.name, c.param1);
  EXPECT_EQ(Take(), c.release);
}

// The flags add up from the names in Param1: Shift 20000 and Command 100000 give 12:120000. In
// "Control,shift,,Bogus,Option," only Control and Option count, giving c0000; the lower-case name,
// the empty one and the unknown one are passed over. DoubleClick with Command raises and drops the
// flag around each of its two clicks.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DispatchClick,
    ::testing::Values(ClickCase{"Button1", "", {"1"}, {"2"}}, ClickCase{"Button2", "", {"3"}, {"4"}},
                      ClickCase{"Button3", "", {"25#2"}, {"26#2"}}, ClickCase{"Button4", "", {"25#3"}, {"26#3"}},
                      ClickCase{"Button5", "", {"25#4"}, {"26#4"}},
                      ClickCase{"Button1", "Shift,Command,", {"12:120000", "1"}, {"12:0", "2"}},
                      ClickCase{"Button2", "Control,shift,,Bogus,Option,", {"12:c0000", "3"}, {"12:0", "4"}},
                      // Multiple clicks act on press alone; an unknown click name does nothing.
                      ClickCase{"DoubleClick", "", {"1", "2", "1", "2"}, {}},
                      ClickCase{"TripleClick", "", {"1", "2", "1", "2", "1", "2"}, {}},
                      ClickCase{"DoubleClick", "Command,", {"12:100000", "1", "12:0", "2", "12:100000", "1", "12:0", "2"},
                                {}},
                      ClickCase{"Button9", "", {}, {}}));

// The record arrives through pDeviceState, which is null in a default Press. Describe leaves the
// subtype out, so the event is inspected directly.
TEST_F(Dispatch, ClickCarriesThePenRecordWhenTheEventHasOne) {
  MyDeviceState& state = Device().GetDeviceState();
  Down("Click", "Button1", "", {.type = "PenButton", .source = 1, .state = &state});
  ASSERT_EQ(events.Events().size(), 1u);
  EXPECT_EQ(events.Events()[0].subtype, 1);
}

// The lock outlives the button that sets it: the first press posts left-down, its release posts
// nothing, and the second press posts left-up and clears the flag.
TEST_F(Dispatch, ClickLockTogglesOnPressOnly) {
  Down("Click", "ClickLock");
  EXPECT_EQ(Take(), Seq{"1"});
  EXPECT_TRUE(g_bSetMouseButton1Lock);
  Up("Click", "ClickLock");
  EXPECT_EQ(Take(), Seq{});
  EXPECT_TRUE(g_bSetMouseButton1Lock);
  Down("Click", "ClickLock");
  EXPECT_EQ(Take(), Seq{"2"});
  EXPECT_FALSE(g_bSetMouseButton1Lock);
  Up("Click", "ClickLock");
  EXPECT_EQ(Take(), Seq{});
}

TEST_F(Dispatch, AnotherFunctionReleasesTheClickLockBeforeItActs) {
  Down("Click", "ClickLock");
  Take();
  // Index 2 makes this another button than the one that set the lock. Copy ends the lock and is
  // still forwarded, hence the single notification below.
  Down("Office", "Copy", "", {.index = 2});
  EXPECT_EQ(Take(), Seq{"2"});
  EXPECT_FALSE(g_bSetMouseButton1Lock);
  EXPECT_EQ(Posted(kFuncAction).size(), 1u);
  // A release of another function leaves a lock alone.
  Down("Click", "ClickLock");
  Take();
  Up("Office", "Copy", "", {.index = 2});
  EXPECT_EQ(Take(), Seq{});
  EXPECT_TRUE(g_bSetMouseButton1Lock);
}

struct LockCase {
  const char* name;
  Seq press;  // after the lock is on
  Seq release;
};

class DispatchClickOverLock : public Dispatch, public ::testing::WithParamInterface<LockCase> {};

// The first Take drops the left-down of the lock, so c.press lists only what the second button
// causes. The order differs by click: Button2 posts its right-down before the lock's left-up,
// while DoubleClick needs the left button up before it can start. The flag must be clear straight
// after the press, even for Button1, which takes over the held button and posts the left-up on its
// own release.
TEST_P(DispatchClickOverLock, EndsTheLock) {
  const LockCase& c = GetParam();
  Down("Click", "ClickLock");
  Take();
  Down("Click", c.name, "", {.index = 2});
  EXPECT_EQ(Take(), c.press);
  EXPECT_FALSE(g_bSetMouseButton1Lock);
  Up("Click", c.name, "", {.index = 2});
  EXPECT_EQ(Take(), c.release);
}

INSTANTIATE_TEST_SUITE_P(Clicks, DispatchClickOverLock,
                         ::testing::Values(
                             // Button 1 stays down through the change and goes up with the button.
                             LockCase{"Button1", {}, {"2"}}, LockCase{"Button2", {"3", "2"}, {"4"}},
                             // The lock goes first, then the clicks.
                             LockCase{"DoubleClick", {"2", "1", "2", "1", "2"}, {}}));

// ---- Scroll and Scroll2 -----------------------------------------------------------------

struct ScrollCase {
  const char* group;
  const char* name;
  // For group Scroll this is an amount whose sign is ignored, and 0 counts as 1. For Scroll2 the
  // sign gives the direction and 0 scrolls nothing.
  int32_t value1;
  // Counts only for Scroll8Way, where it is the second axis: 2 and 3 give 22:2,3, while
  // ScrollUpDown with -2 and 9 gives 22:-2,0.
  int32_t value2;
  Seq press;
};

class DispatchScroll : public Dispatch, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(DispatchScroll, ScrollsOnPressOnly) {
  const ScrollCase& c = GetParam();
  Down(c.group, c.name, "", {.value1 = c.value1, .value2 = c.value2});
  EXPECT_EQ(Take(), c.press);
  Up(c.group, c.name, "", {.value1 = c.value1, .value2 = c.value2});
  EXPECT_EQ(Take(), Seq{});
  EXPECT_TRUE(notifications.PostedNotifications().empty());
}

// In group Scroll the name sets the sign: ScrollUp with -3 still gives 3, and ScrollRight with -4
// gives -4 because right is negative. INT32_MIN is there because its magnitude does not fit in an
// int32_t, so negating it in that type would overflow; the result must still be -32768.
INSTANTIATE_TEST_SUITE_P(
    Amounts, DispatchScroll,
    ::testing::Values(ScrollCase{"Scroll", "ScrollUp", 0, 0, {"22:1,0"}}, ScrollCase{"Scroll", "ScrollUp", 3, 0, {"22:3,0"}},
                      ScrollCase{"Scroll", "ScrollUp", -3, 0, {"22:3,0"}},
                      ScrollCase{"Scroll", "ScrollDown", 0, 0, {"22:-1,0"}},
                      ScrollCase{"Scroll", "ScrollDown", 2, 0, {"22:-2,0"}},
                      ScrollCase{"Scroll", "ScrollLeft", 0, 0, {"22:0,1"}},
                      ScrollCase{"Scroll", "ScrollRight", -4, 0, {"22:0,-4"}},
                      ScrollCase{"Scroll", "ScrollSideways", 1, 0, {}},
                      // Amounts beyond the event's 16 bits saturate rather than turn round.
                      ScrollCase{"Scroll", "ScrollUp", 40000, 0, {"22:32767,0"}},
                      ScrollCase{"Scroll", "ScrollDown", INT32_MIN, 0, {"22:-32768,0"}},
                      ScrollCase{"Scroll2", "ScrollUpDown", 4, 0, {"22:4,0"}},
                      ScrollCase{"Scroll2", "ScrollUpDown", -2, 9, {"22:-2,0"}},
                      ScrollCase{"Scroll2", "ScrollUpDown", 0, 0, {}},
                      ScrollCase{"Scroll2", "ScrollLeftRight", -2, 0, {"22:0,-2"}},
                      ScrollCase{"Scroll2", "ScrollLeftRight", 0, 5, {}},
                      ScrollCase{"Scroll2", "Scroll8Way", 0, -1, {"22:0,-1"}},
                      ScrollCase{"Scroll2", "Scroll8Way", 2, 3, {"22:2,3"}},
                      ScrollCase{"Scroll2", "Scroll8Way", 0, 0, {}},
                      ScrollCase{"Scroll2", "ScrollUpDown", -70000, 0, {"22:-32768,0"}}));

struct TranslateCase {
  const char* name;
  int32_t value1;
  const char* group;
  const char* forwarded;
};

class DispatchScroll2Forward : public Dispatch, public ::testing::WithParamInterface<TranslateCase> {};

// A value above 0 picks the first direction and 0 or less the second, so unlike the Scroll2
// scrolls a zero still acts. The amount is not passed on: ZoomInOut with 5 posts one ZoomIn with
// empty parameters. Press and release together must leave exactly one notification.
TEST_P(DispatchScroll2Forward, ForwardsOneDirectionBySign) {
  const TranslateCase& c = GetParam();
  Down("Scroll2", c.name, "", {.value1 = c.value1});
  Up("Scroll2", c.name, "", {.value1 = c.value1});
  auto posted = Posted(kFuncAction);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].userInfo, (PlistDict{{"Function", PlistValue(FunctionDict(c.group, c.forwarded))}}));
  EXPECT_TRUE(events.Events().empty());
}

INSTANTIATE_TEST_SUITE_P(Translations, DispatchScroll2Forward,
                         ::testing::Values(TranslateCase{"VolumeUpDown", 1, "Media", "VolumeUp"},
                                           TranslateCase{"VolumeUpDown", 0, "Media", "VolumeDown"},
                                           TranslateCase{"VolumeUpDown", -3, "Media", "VolumeDown"},
                                           TranslateCase{"LayerSwitchUpDown", 2, "Paint", "LayerSwitchUp"},
                                           TranslateCase{"LayerSwitchUpDown", -1, "Paint", "LayerSwitchDown"},
                                           TranslateCase{"BrushSizeLargeSmall", 1, "Paint", "BrushSizeLarge"},
                                           TranslateCase{"BrushSizeLargeSmall", 0, "Paint", "BrushSizeSmall"},
                                           TranslateCase{"CanvasRotationLeftRight", 1, "Paint", "CanvasRotationLeft"},
                                           TranslateCase{"CanvasRotationLeftRight", -1, "Paint",
                                                         "CanvasRotationRight"},
                                           TranslateCase{"ZoomInOut", 5, "System", "ZoomIn"},
                                           TranslateCase{"ZoomInOut", 0, "System", "ZoomOut"}));

// ---- Forwarding -------------------------------------------------------------------------

struct ForwardCase {
  const char* group;
  const char* name;
  const char* param1;
  const char* param2;
};

class DispatchForward : public Dispatch, public ::testing::WithParamInterface<ForwardCase> {};

// Calls FunctionGeneral itself because Call cannot set Param2. The same event is sent again with
// bPress false, so the one notification must come from the press.
TEST_P(DispatchForward, SendsTheWholeFunctionOnPressOnly) {
  const ForwardCase& c = GetParam();
  FunctionXml function;
  function.SetFun(c.group, c.name, c.param1, c.param2);
  TagButtonEventData event{.Source = 2, .ButtonIndex = 4, .ButtonType = "BoardHardButton", .bPress = true};
  FunctionGeneral(kDeviceID, kLoc, &event, &function, &Device(), true);
  event.bPress = false;
  FunctionGeneral(kDeviceID, kLoc, &event, &function, &Device(), true);
  ASSERT_EQ(notifications.PostedNotifications().size(), 1u);
  EXPECT_EQ(notifications.PostedNotifications()[0].name, kFuncAction);
  EXPECT_EQ(notifications.PostedNotifications()[0].userInfo,
            (PlistDict{{"Function", PlistValue(FunctionDict(c.group, c.name, c.param1, c.param2))}}));
  EXPECT_TRUE(events.Events().empty());
  EXPECT_TRUE(keys.Keys().empty());
}

// The group alone does not decide: System KeyStroke is forwarded, whereas System SwitchApp is
// handled by the agent and ZoomIn reaches this path from Scroll2.
INSTANTIATE_TEST_SUITE_P(Groups, DispatchForward,
                         ::testing::Values(ForwardCase{"Office", "Copy", "", ""},
                                           ForwardCase{"System", "KeyStroke", "1048576,8", ""},
                                           ForwardCase{"Browser", "SmartSearch", "English,Google,False", ""},
                                           ForwardCase{"Default", "None", "", ""},
                                           ForwardCase{"Mouse", "HardwareKeyStroke", "1,2,3,4,5,6", ""},
                                           // Not in the catalogue: the function manager decides.
                                           ForwardCase{"Nonsense", "Thing", "a", "b"},
                                           ForwardCase{"Office", "NoSuchName", "", ""}));

TEST_F(Dispatch, NeverForwardsTheAgentsOwnGroups) {
  // The entries named Other show that an unknown name in one of these groups is dropped, not
  // forwarded as an unknown Office name would be. System appears only for SwitchApp.
  const std::vector<std::pair<std::string, std::string>> own = {
      {"T_SET", "PostButtonMessage"}, {"T_SET", "ShowMouseDPIToUI"}, {"T_SET", "Other"},
      {"Click", "Button1"},           {"Click", "Other"},            {"Scroll", "ScrollUp"},
      {"Scroll", "Other"},            {"Scroll2", "ScrollUpDown"},   {"Scroll2", "Other"},
      {"Pen", "PenEraser"},           {"Pen", "Other"},              {"System", "SwitchApp"}};
  for (const auto& [group, name] : own) {
    Down(group, name, "", {.value1 = 1});
    Up(group, name, "", {.value1 = 1});
  }
  EXPECT_TRUE(Posted(kFuncAction).empty());
  // SwitchApp keeps g_bSetLockButton set even after its release; this clears the global so that it
  // does not carry over into the next test.
  ReleaseAllLockButton();
}

TEST_F(Dispatch, FunctionWithoutGroupOrNameDoesNothing) {
  Down("", "Copy");
  Down("Office", "");
  Down("", "");
  EXPECT_TRUE(notifications.PostedNotifications().empty());
  FunctionGeneral(kDeviceID, kLoc, nullptr, nullptr, &Device(), true);
  TagButtonEventData event;
  // Makes the event a press, so that the missing function is what keeps it quiet and not the rule
  // that releases are not forwarded.
  event.bPress = true;
  FunctionGeneral(kDeviceID, kLoc, &event, nullptr, &Device(), true);
  EXPECT_TRUE(notifications.PostedNotifications().empty());
  EXPECT_TRUE(events.Events().empty());
}

TEST_F(Dispatch, ButtonPushMessageOnPressOnly) {
  Down("T_SET", "PostButtonMessage", "", {.index = 6, .type = "BoardSoftButton"});
  Up("T_SET", "PostButtonMessage", "", {.index = 6, .type = "BoardSoftButton"});
  Down("T_SET", "ShowMouseDPIToUI");
  // Three calls, one notification: neither the release nor ShowMouseDPIToUI posts anything.
  ASSERT_EQ(notifications.PostedNotifications().size(), 1u);
  EXPECT_EQ(notifications.PostedNotifications()[0].name, kButtonPush);
  EXPECT_EQ(notifications.PostedNotifications()[0].userInfo,
            (PlistDict{{"DeviceID", PlistValue(305397776)},
                       {"Index", PlistValue(6)},
                       {"Type", PlistValue("BoardSoftButton")},
                       {"Value", PlistValue(0)}}));
}

// ---- Switcher and releasing everything --------------------------------------------------

TEST_F(Dispatch, SwitchAppHoldsCommandUntilReleaseAndLeavesOneMoreCommandUpForTheEnd) {
  using K = FakeKeyPoster::Key;
  // Alt goes down and stays down while Tab is tapped once; only the release of the button lifts
  // Alt.
  Down("System", "SwitchApp");
  EXPECT_EQ(keys.Keys(), (std::vector<K>{{kAltKey, true}, {kTabKey, true}, {kTabKey, false}}));
  EXPECT_TRUE(g_bSetLockButton);
  keys.Clear();
  Up("System", "SwitchApp");
  EXPECT_EQ(keys.Keys(), (std::vector<K>{{kAltKey, false}}));
  // The flag stays set after Alt has gone up, so the first ReleaseAllLockButton posts a second
  // Alt-up and clears it. The next call finds it clear and posts nothing.
  EXPECT_TRUE(g_bSetLockButton);
  keys.Clear();
  ReleaseAllLockButton();
  EXPECT_EQ(keys.Keys(), (std::vector<K>{{kAltKey, false}}));
  EXPECT_FALSE(g_bSetLockButton);
  keys.Clear();
  ReleaseAllLockButton();
  EXPECT_TRUE(keys.Keys().empty());
  EXPECT_TRUE(notifications.PostedNotifications().empty());
}

TEST_F(Dispatch, ReleaseAllLockButtonLetsTheClickLockGo) {
  Down("Click", "ClickLock");
  Down("Click", "Button2", "", {.index = 3});
  Take();
  // Button2 released the lock itself; lock again with the right button still held.
  Down("Click", "ClickLock");
  EXPECT_EQ(Take(), Seq{"1"});
  // Lets go only of what a lock holds: the left button goes up, Button2 stays down until its own
  // release posts 4, and no Alt-up is sent because no SwitchApp set g_bSetLockButton.
  ReleaseAllLockButton();
  EXPECT_EQ(Take(), Seq{"2"});
  EXPECT_FALSE(g_bSetMouseButton1Lock);
  EXPECT_TRUE(keys.Keys().empty());
  Up("Click", "Button2", "", {.index = 3});
  EXPECT_EQ(Take(), Seq{"4"});
}

// ---- Pen functions ----------------------------------------------------------------------

TEST_F(Dispatch, PressureHoldKeepsTheMeanBeforeThePressUntilItsButtonGoesUp) {
  // The newest value, 900, is left out of the mean: (100 + 200 + 300) / 3 = 200. Including it
  // would give 375.
  for (int32_t p : {100, 200, 300, 900}) Device().GetPressureArray().push_back(p);
  TagSpecFunctionData& special = Device().GetSpecFunctionData();
  Down("Pen", "PressureHold", "", {.index = 2, .type = "PenButton", .source = 1});
  EXPECT_TRUE(special.bPressureHold);
  EXPECT_EQ(special.HoldPressure, 200);
  // The holding button's index and type are stored with the pressure; the index goes back to 0
  // once the hold ends.
  EXPECT_EQ(special.PressureHoldButtonIndex, 2);
  EXPECT_EQ(special.PressureHoldButtonType, "PenButton");
  Up("Pen", "PressureHold", "", {.index = 2, .type = "PenButton", .source = 1});
  EXPECT_FALSE(special.bPressureHold);
  EXPECT_EQ(special.PressureHoldButtonIndex, 0);
  EXPECT_TRUE(events.Events().empty());
  EXPECT_TRUE(notifications.PostedNotifications().empty());
}

TEST_F(Dispatch, PressureHoldWithoutHistoryHoldsTheCurrentPressure) {
  Device().GetParseData().Pen.Pressure = 512;
  // With the newest value left out nothing remains to average, so the hold takes 512 from the
  // parsed pen data and not 777.
  Device().GetPressureArray().push_back(777);  // one value is no history
  Down("Pen", "PressureHold", "", {.index = 1, .type = "BoardHardButton"});
  EXPECT_TRUE(Device().GetSpecFunctionData().bPressureHold);
  EXPECT_EQ(Device().GetSpecFunctionData().HoldPressure, 512);
  EXPECT_EQ(Device().GetSpecFunctionData().PressureHoldButtonType, "BoardHardButton");
}

TEST_F(Dispatch, PressureHoldAveragesAFullHistory) {
  // Eleven values kept: the oldest of twelve is gone, the newest is left out.
  for (int32_t p = 1; p <= 12; ++p) Device().GetPressureArray().push_back(p * 10);
  // After twelve pushes the history runs from 20 to 120. Without the newest, ten values remain
  // with a sum of 650.
  Down("Pen", "PressureHold");
  EXPECT_EQ(Device().GetSpecFunctionData().HoldPressure, 65);  // mean of 20..110
}

// The type starts at 1, so the presses give 3, 1 and 3 while the releases change nothing.
// bPenChangeEraserMode is true even after the switch back to 1, so it does not tell which type is
// in force.
TEST_F(Dispatch, PenEraserAlternatesOnPresses) {
  TagSpecFunctionData& special = Device().GetSpecFunctionData();
  const int expected[] = {3, 1, 3};
  for (int type : expected) {
    Down("Pen", "PenEraser", "", {.type = "PenButton", .source = 1});
    Up("Pen", "PenEraser", "", {.type = "PenButton", .source = 1});
    EXPECT_EQ(special.PenPointerType, type);
    EXPECT_TRUE(special.bPenChangeEraserMode);
  }
}

TEST_F(Dispatch, ModeSwitchTogglesTheModeOfItsSource) {
  TagSpecFunctionData& special = Device().GetSpecFunctionData();
  Down("Pen", "ModeSwitch", "", {.type = "TMouseButton", .source = 3});
  Up("Pen", "ModeSwitch", "", {.type = "TMouseButton", .source = 3});
  EXPECT_TRUE(special.bChangeTMouseMode);
  EXPECT_FALSE(special.bChangePenMode);
  Down("Pen", "ModeSwitch", "", {.type = "PenButton", .source = 1});
  // A board button switches the pen's mode, not the tablet mouse's: these three presses take
  // bChangePenMode on, off and on again, and bChangeTMouseMode stays as the first press left it.
  Down("Pen", "ModeSwitch", "", {.type = "BoardHardButton", .source = 2});
  Down("Pen", "ModeSwitch", "", {.type = "PenButton", .source = 1});
  EXPECT_TRUE(special.bChangePenMode);
  EXPECT_TRUE(special.bChangeTMouseMode);
}

TEST_F(Dispatch, PenFunctionsNeedTheDevice) {
  FunctionXml function;
  function.SetFun("Pen", "PenEraser", "", "");
  TagButtonEventData event{.Source = 1, .ButtonIndex = 1, .ButtonType = "PenButton", .bPress = true};
  // The ID and location still name the plugged tablet, but the device is not looked up from them:
  // with a null pointer its pointer type stays at 1.
  FunctionGeneral(kDeviceID, kLoc, &event, &function, nullptr, true);
  EXPECT_EQ(Device().GetSpecFunctionData().PenPointerType, 1);
}

// ---- Presses outside the area -----------------------------------------------------------

TEST_F(Dispatch, DisallowedPressIsDroppedButItsReleasePasses) {
  using K = FakeKeyPoster::Key;
  // Shared by presses and releases; only the presses are stopped by allow being false.
  const Press out{.type = "PenButton", .allow = false, .source = 1};
  Down("Office", "Copy", "", out);
  Down("Click", "Button1", "", out);
  Down("System", "SwitchApp", "", out);
  EXPECT_TRUE(notifications.PostedNotifications().empty());
  EXPECT_EQ(Take(), Seq{});
  EXPECT_TRUE(keys.Keys().empty());

  Down("Click", "Button1", "", {.type = "PenButton", .source = 1});
  EXPECT_EQ(Take(), Seq{"1"});
  // The press was allowed and the release is not. It has to pass all the same, or a button pressed
  // inside the area and lifted outside it would stay down.
  Up("Click", "Button1", "", out);
  EXPECT_EQ(Take(), Seq{"2"});
  // No allowed SwitchApp press came before this, yet the release still posts Alt-up: it does not
  // depend on an earlier press.
  Up("System", "SwitchApp", "", out);
  EXPECT_EQ(keys.Keys(), (std::vector<K>{{kAltKey, false}}));
}

TEST_F(Dispatch, DisallowedPressOfAnotherFunctionStillEndsTheClickLock) {
  Down("Click", "ClickLock");
  Take();
  // Copy itself is dropped, but the lock ends first. A disallowed click, tried below, is dropped
  // before it touches the lock.
  Down("Office", "Copy", "", {.index = 2, .type = "PenButton", .allow = false, .source = 1});
  EXPECT_EQ(Take(), Seq{"2"});
  EXPECT_FALSE(g_bSetMouseButton1Lock);
  EXPECT_TRUE(notifications.PostedNotifications().empty());
  // A disallowed click press keeps the lock.
  Down("Click", "ClickLock");
  Take();
  Down("Click", "Button2", "", {.index = 2, .type = "PenButton", .allow = false, .source = 1});
  EXPECT_EQ(Take(), Seq{});
  EXPECT_TRUE(g_bSetMouseButton1Lock);
}

// ---- Reload request ---------------------------------------------------------------------

TEST_F(Dispatch, ReloadWhileAPenButtonHoldsTheLeftButtonLetsItGoBeforeReading) {
  MyDeviceState& state = Device().GetDeviceState();
  Down("Click", "Button1", "", {.type = "PenButton", .source = 1, .state = &state});
  // Moves the pointer type from 1 to 3, so that finding 1 after the reload shows that the
  // special-function data was reset as well.
  Down("Pen", "PenEraser", "", {.index = 3, .type = "PenButton", .source = 1});
  EXPECT_EQ(Take(), Seq{"1"});
  ASSERT_EQ(Device().GetPenXml()->GetMode(), "Absolute");

  // The user's pen document now says relative; note what is loaded when the left-up goes out.
  const std::string userPen = "home/.config/Tavrin/Borvale/Database/305397776/User/Pen.xml";
  std::string text = TestFolder::Read(root.File(userPen));
  text.replace(text.find("<string>Absolute</string>"), 26, "<string>Relative</string>");
  root.Write(userPen, text);
  std::vector<std::string> modeAtEvent;
  // Runs as each event is posted and notes the mode loaded at that moment. A single "Absolute"
  // therefore proves that the left-up went out while the old document was still in place.
  events.SetObserver([&](const PostedEvent&) { modeAtEvent.push_back(g_TabletDevice[0]->GetPenXml()->GetMode()); });

  PlistDict request{{"Device", PlistValue(305397776)}};
  notifications.Post("Tavrin_Borvale_T_NivoCenter_SetDevice", request);
  // No time needs to pass: advancing by 0 is enough for the request to be carried out before the
  // checks.
  clock.AdvanceBy(0);

  EXPECT_EQ(Take(), Seq{"2"});
  EXPECT_EQ(modeAtEvent, std::vector<std::string>{"Absolute"});
  EXPECT_EQ(Device().GetPenXml()->GetMode(), "Relative");
  EXPECT_EQ(Device().GetSpecFunctionData().PenPointerType, 1);
  // The pen button's later release finds nothing held.
  Up("Click", "Button1", "", {.type = "PenButton", .source = 1, .state = &state});
  EXPECT_EQ(Take(), Seq{});
  // The observer captures modeAtEvent by reference, so it must be removed before that local goes
  // out of scope, or a later event would write through a dangling reference.
  events.SetObserver(nullptr);
}
