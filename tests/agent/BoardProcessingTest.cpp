/*
 * Plugs a fake tablet into a running agent, feeds it raw board, pen and command reports, and
 * compares what comes out: posted notifications, mouse and scroll events, key presses and the
 * slider references in ScrollValueStatus. A test first plugs the tablet, because the board,
 * mapping and parse state are all reached through device slot 0, then adjusts the loaded documents
 * in memory and sends reports. A report carries the complete state of the controls, so presses and
 * releases arise from the difference to the report before. The helpers that take results also
 * clear them, which ties each expectation to the reports sent since the last take.
 */
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "AgentFixture.h"
#include "BoardXml.h"
#include "CTabletDevice.h"
#include "MappingXml.h"
#include "ParseBoardData.h"

namespace {
// Reports are addressed by location, so plugging and reporting must use this same value.
constexpr uint32_t kLoc = 0x100;
constexpr int kPen = 0, kBoard = 1, kCommand = 3;
// The upper 16 bits are 0x1234 and the lower 16 the product given to PlugTablet: 4660 * 65536 + 16
// = 305397776. The decimal form is also the folder name in the database paths.
constexpr int32_t kBoardOnlyId = 305397776;  // 0x1234/0x0010: top soft buttons, plain board
constexpr int32_t kModulatedId = 305397792;  // 0x1234/0x0020: soft buttons on the modulated sides
constexpr uint32_t kScrollWheel = 22, kLeftMouseDown = 1, kLeftMouseUp = 2;

PlistDict Dict(std::initializer_list<std::pair<const std::string, PlistValue>> items) { return PlistDict(items); }

// The order of the channels matters: the first feeds the first amount of the control, the second
// the second amount. Numbers are passed on unchecked, which lets a test hand in channels such as
// -1 or 9.
PlistDict ScrollType(int index, const char* type, std::vector<int> channels) {
  PlistArray parse;
  for (int c : channels) parse.emplace_back(c);
  return Dict({{"ButtonIndex", index}, {"ScrollType", type}, {"ScrollParseIndex", std::move(parse)}});
}
}  // namespace

class BoardProcessing : public AgentFixture {
 protected:
  void SetUp() override {
    // The references are global and outlive the device of a test. A value left over from an
    // earlier test would turn the first touch of the next one into a step instead of a landing.
    ScrollValueStatus[0] = ScrollValueStatus[1] = ScrollValueStatus[2] = ScrollValueStatus[3] = 0;
  }

  CTabletDevice& PlugTablet(uint16_t product = 0x0010) {
    // The agent starts only on the first call, so a test can set the debug level or write user
    // files beforehand.
    if (!controller) Start();
    Plug(kLoc, product);
    // This is not an ASSERT because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_NE(g_TabletDevice[0], nullptr);
    return *g_TabletDevice[0];
  }
  CTabletDevice& Tablet() { return *g_TabletDevice[0]; }
  BoardXml& Board() { return *Tablet().GetBoardXml(); }
  MappingXml& Mapping() { return *Tablet().GetMappingXml(); }
  // Board state remembered from the last report; the pen tests read the soft button number from
  // it.
  TagBoardData& Previous() { return Tablet().GetParseData().PreviousBoard; }

  // Binds a function to a button of the global profile, replacing what it had.
  void Bind(int index, const char* type, const char* group, const char* name, const char* param1 = "") {
    ProfileXml& global = *Board().GetGlobalProfile();
    // A button is identified by index and type together, so button 3 can exist once for each
    // scroll direction. An existing one is changed in place, and only a missing pair is added,
    // which avoids a second entry for the same control.
    if (ButtonXml* button = global.GetButton(index, type)) {
      button->GetFunctionXml().SetFun(group, name, param1, "");
      return;
    }
    global.AddButtonWithDic(
        Dict({{"Index", index},
              {"Type", type},
              {"Function", Dict({{"Group", group}, {"Name", name}, {"Param1", param1}, {"Param2", ""}})}}));
  }
  // Replaces the whole list, so the controls shipped with the tablet stop reacting. Without that,
  // a channel used by a test would also drive its shipped control and produce additional scroll
  // events.
  void SetScrollTypes(std::vector<PlistDict> types) {
    PlistArray array(types.begin(), types.end());
    Board().GetScrollTypeArrayXml().SetWithArray(&array);
  }
  // All four channels get the same value, so the threshold does not depend on the channel a test
  // picks. It comes out as value + 50 / speed in whole numbers: value 8 and speed 5 give 8 + 10 =
  // 18.
  void SetAdjust(int value, int speed) {
    Board().GetScrollAdjust().SetAdjustWithDic(Dict({{"ErrorValue_Z1", value},
                                                     {"ErrorValue_Z2", value},
                                                     {"ErrorValue_R1", value},
                                                     {"ErrorValue_R2", value},
                                                     {"ScrollSpeed", speed}}));
  }
  // A slider on channel 2 as button 3: steps scroll, the reports between steps forward "Copy".
  void UseSlider() {
    SetScrollTypes({ScrollType(3, "BoardSliderScrollUpDown", {2})});
    Bind(3, "BoardSliderScrollUp", "Scroll", "ScrollUp");
    Bind(3, "BoardSliderScrollDown", "Scroll", "ScrollDown");
    Bind(3, "BoardSliderScrollUpDown", "Office", "Copy");
  }

  // Hard buttons as a 16-bit mask, the soft button and the four channels.
  void BoardReport(uint16_t hard, uint8_t soft = 0, std::array<uint8_t, 4> scroll = {}) {
    // The mask goes out low byte first: 0x8000 becomes 0x00, 0x80 and means button 16. Arguments
    // left at their defaults are sent as zeros, which releases the buttons and lifts the finger
    // from every channel.
    Report(kLoc, kBoard,
           {static_cast<uint8_t>(hard & 0xFF), static_cast<uint8_t>(hard >> 8), soft, scroll[0], scroll[1], scroll[2],
            scroll[3]});
  }
  void PenReport(bool tip, uint16_t x, uint16_t y) {
    // Only the lowest bit of the first byte separates tip down (0x81) from tip up (0x80).
    // Coordinates are sent low byte first, so x = 1000 (0x03E8) becomes 0xE8, 0x03.
    Report(kLoc, kPen,
           {static_cast<uint8_t>(tip ? 0x81 : 0x80), static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(x >> 8),
            static_cast<uint8_t>(y & 0xFF), static_cast<uint8_t>(y >> 8), 0x00, 0x02});
  }

  // Names of the functions forwarded to the function manager, in order; cleared.
  std::vector<std::string> TakeForwarded() {
    std::vector<std::string> names;
    for (const auto& p : notifications.PostedNotifications()) {
      if (p.name != "Tavrin_Borvale_Func_Action") continue;
      // A notification without a function or name is kept as "?", so it makes the comparison of
      // the list fail instead of dropping out unnoticed.
      const PlistValue* function = p.userInfo.count("Function") ? &p.userInfo.at("Function") : nullptr;
      names.push_back(function && function->Find("Name") ? function->Find("Name")->StringValue() : "?");
    }
    // Notifications with other names are dropped here too; a test interested in those has to read
    // them before calling this.
    notifications.ClearPosted();
    return names;
  }
  // Scroll events as (vertical, horizontal); cleared.
  std::vector<std::pair<int, int>> TakeScrolls() {
    std::vector<std::pair<int, int>> scrolls;
    for (const PostedEvent& e : events.Events())
      if (e.type == kScrollWheel) scrolls.emplace_back(e.scroll[0], e.scroll[1]);
    // Mouse button events go as well, so CountEvents has to be asked before this runs.
    events.Clear();
    return scrolls;
  }
  // Does not clear anything: the count covers all events since the test began or since the last
  // TakeScrolls.
  int CountEvents(uint32_t type) const {
    int n = 0;
    for (const PostedEvent& e : events.Events()) n += e.type == type;
    return n;
  }
  std::string UserFile(int32_t id, const std::string& name) {
    return root.File("home/.config/Tavrin/Borvale/Database/" + std::to_string(id) + "/User/" + name);
  }
  // The user's mapping of the modulated tablet with the given edge strips switched on.
  void SwitchOnModulation(std::vector<const char*> sides) {
    // Starts from the shipped mapping and changes the mask alone, so the areas of the side bars
    // stay as delivered. Call it before PlugTablet, since the device has to find the finished file
    // when its documents are loaded.
    auto doc = PlistValue::ReadFile(
        root.File("Applications/Tavrin/Borvale/Database/" + std::to_string(kModulatedId) + "/User/Mapping.xml"));
    ASSERT_TRUE(doc);
    PlistArray mask;
    for (const char* side : sides) mask.emplace_back(side);
    *doc->Find("Mapping")->Find("BoardModulate")->Find("ModulateMask") = PlistValue(std::move(mask));
    std::string path = UserFile(kModulatedId, "Mapping.xml");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(doc->WriteFile(path));
  }
};

// ---- Slider steps ----

TEST(ParserSliderScrollValue, StepsOnceTheFingerHasMovedBeyondTheThreshold) {
  // The rows form one sequence: each starts from the reference the row before it left behind.
  struct Case {
    int32_t value;
    int32_t step;
    int32_t reference;
  };
  // With threshold 10 and reference 100, a value of 110 is exactly 10 away and does nothing, while
  // 111 is 11 away, steps and becomes the new reference. From there 100 is 11 below and steps
  // back; 90 is again only 10 away, and 89 steps.
  const Case cases[] = {{105, 0, 100}, {110, 0, 100}, {111, 1, 111}, {100, -1, 100}, {90, 0, 100}, {89, -1, 89}};
  for (const char* direction : {"Direction-0", "Direction-90", "Direction-180", "Direction-270", ""}) {
    const std::string d = direction;
    // Turning the tablet by 180 or 270 degrees flips the returned step only. The reference follows
    // the raw value in every direction, and an empty direction counts as unturned.
    const int sign = (d == "Direction-180" || d == "Direction-270") ? -1 : 1;
    // The last row leaves 89 behind, so each direction needs a fresh start.
    ScrollValueStatus[1] = 100;
    for (const Case& c : cases) {
      EXPECT_EQ(ParserSliderScrollValue(c.value, 1, 10, direction), sign * c.step) << direction << " " << c.value;
      EXPECT_EQ(ScrollValueStatus[1], c.reference) << direction << " " << c.value;
    }
  }
  // This test runs without the fixture, so it has to reset the global reference by hand.
  ScrollValueStatus[1] = 0;
  // A channel outside the four answers 0 and touches no reference.
  EXPECT_EQ(ParserSliderScrollValue(200, 4, 10, "Direction-0"), 0);
  EXPECT_EQ(ParserSliderScrollValue(200, -1, 10, "Direction-0"), 0);
}

namespace {
// One slider on channel 2, threshold 10: value, reference afterwards, and what it does
// ('c' the between-steps function, '+' scroll up, '-' scroll down, '.' nothing).
struct SliderCase {
  uint8_t value;
  int32_t reference;
  char effect;
};
// The first 100 meets an empty reference of 0: the finger lands, the value becomes the reference
// and no step is made, though the jump is far beyond the threshold. 111 and the following 100 are
// each 11 away from the reference. The 0 is a lift, so 50 lands anew instead of stepping down from
// 100, and 61 is again 11 further.
const SliderCase kSlider[] = {{100, 100, 'c'}, {105, 100, 'c'}, {110, 100, 'c'}, {111, 111, '+'},
                              {100, 100, '-'}, {0, 0, '.'},     {50, 50, 'c'},   {61, 61, '+'}};
}  // namespace

TEST_F(BoardProcessing, SliderReferenceFollowsTheSteps) {
  PlugTablet();
  UseSlider();
  SetAdjust(0, 5);  // 0 + 50 / 5
  for (const SliderCase& c : kSlider) {
    BoardReport(0, 0, {0, 0, c.value, 0});
    EXPECT_EQ(ScrollValueStatus[2], c.reference) << int(c.value);
  }
}

TEST_F(BoardProcessing, SliderStepsReachTheDispatcher) {
  PlugTablet();
  UseSlider();
  SetAdjust(0, 5);
  for (const SliderCase& c : kSlider) {
    BoardReport(0, 0, {0, 0, c.value, 0});
    // Taken after every single report, so an effect cannot be credited to a neighbouring row.
    const auto forwarded = TakeForwarded();
    const auto scrolls = TakeScrolls();
    switch (c.effect) {
      // Landing and small movements have no direction and use the function bound to the combined
      // up-down type. That one is forwarded as a notification, while the bound scroll functions
      // become events directly, so a report shows up in one list or the other.
      case 'c':
        EXPECT_EQ(forwarded, std::vector<std::string>{"Copy"}) << int(c.value);
        EXPECT_TRUE(scrolls.empty()) << int(c.value);
        break;
      case '+':
      case '-':
        EXPECT_TRUE(forwarded.empty()) << int(c.value);
        EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{c.effect == '+' ? 1 : -1, 0}})) << int(c.value);
        break;
      default:
        EXPECT_TRUE(forwarded.empty() && scrolls.empty()) << int(c.value);
    }
  }
}

TEST_F(BoardProcessing, RotatedTabletReversesTheSliderSteps) {
  PlugTablet();
  UseSlider();
  SetAdjust(0, 5);
  Mapping().SetTabletDirectionMode(std::string("Direction-180"));
  // The landing sets the reference to 100, so the next report is exactly one step: 111 is 11 above
  // it, which scrolls up on an unturned tablet and down here.
  BoardReport(0, 0, {0, 0, 100, 0});
  TakeScrolls();
  BoardReport(0, 0, {0, 0, 111, 0});
  EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{-1, 0}}));
}

TEST_F(BoardProcessing, SliderThresholdFromAdjustValueAndSpeedWithSpeedZeroAsTheSlowest) {
  // The division drops the fraction: speed 100 gives 50 / 100 = 0, so a movement of 1 already
  // steps. For adjust 3 and speed 0 the sum is 3 + 50 / 1 = 53.
  struct Case {
    int adjust;
    int speed;
    int threshold;
  };
  // A speed of 0 (or below) counts as the slowest speed the board view offers, 1.
  const Case cases[] = {{0, 5, 10},  {8, 5, 18}, {0, 1, 50}, {0, 50, 1},
                        {0, 100, 0}, {0, 0, 50}, {3, 0, 53}, {0, -5, 50}};
  PlugTablet();
  UseSlider();
  for (const Case& c : cases) {
    SetAdjust(c.adjust, c.speed);
    // The lift clears the reference of the previous case, for example 111 after the first one.
    // Without it the 100 below could count as a step instead of a landing.
    BoardReport(0, 0, {0, 0, 0, 0});
    BoardReport(0, 0, {0, 0, 100, 0});  // the finger lands
    // Moving by exactly the threshold must leave the reference alone; the report one unit further
    // has to move it. The largest value sent is 101 + 53 = 154, which still fits the byte.
    BoardReport(0, 0, {0, 0, static_cast<uint8_t>(100 + c.threshold), 0});
    EXPECT_EQ(ScrollValueStatus[2], 100) << c.adjust << "/" << c.speed;
    BoardReport(0, 0, {0, 0, static_cast<uint8_t>(101 + c.threshold), 0});
    EXPECT_EQ(ScrollValueStatus[2], 101 + c.threshold) << c.adjust << "/" << c.speed;
  }
}

TEST_F(BoardProcessing, SliderStepIsLoggedAtHighDebugLevel) {
  SetDebugLevel(9);
  PlugTablet();
  UseSlider();
  SetAdjust(0, 5);
  // The landing gives a step of 0, which is logged as well; moving from 100 to 80 exceeds the
  // threshold of 10 downwards and logs -1.
  BoardReport(0, 0, {0, 0, 100, 0});
  BoardReport(0, 0, {0, 0, 80, 0});
  EXPECT_TRUE(log.Contains("SliderScroll value1=0"));
  EXPECT_TRUE(log.Contains("SliderScroll value1=-1"));
}

TEST_F(BoardProcessing, LiftingTheFingerClearsTheReference) {
  PlugTablet();
  UseSlider();
  SetAdjust(0, 5);
  BoardReport(0, 0, {0, 0, 200, 0});
  ASSERT_EQ(ScrollValueStatus[2], 200);
  // A finger landing right after a lift starts from its own position, not from the old one.
  BoardReport(0, 0, {0, 0, 0, 0});
  // This check is the telling one: if the reference had stayed at 200, the 30 below would count as
  // a step down and leave 30 behind just the same.
  EXPECT_EQ(ScrollValueStatus[2], 0);
  BoardReport(0, 0, {0, 0, 30, 0});
  EXPECT_EQ(ScrollValueStatus[2], 30);
}

// ---- Channel values ----

TEST_F(BoardProcessing, TouchStripValueOneScrollsUpAnyOtherDown) {
  // A touch strip keeps no reference, so every report with a value other than 0 scrolls once,
  // changed or not. Four reports therefore give three scrolls, the final 0 being the lift.
  PlugTablet();
  BoardReport(0, 0, {1, 0, 0, 0});
  BoardReport(0, 0, {1, 0, 0, 0});  // a held finger repeats at the report rate
  BoardReport(0, 0, {7, 0, 0, 0});
  BoardReport(0, 0, {0, 0, 0, 0});
  EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {-1, 0}}));
}

TEST_F(BoardProcessing, TouchStripOwnsOneButtonPerMode) {
  PlugTablet();
  // The second strip (position 1, three modes) starts in mode 0: button 0 + 3 * 1 + 1.
  BoardReport(0, 0, {0, 1, 0, 0});
  // Any value but 1 picks the down function, here that of the same button 5 - 1 + 0 = 4.
  BoardReport(0, 0, {0, 9, 0, 0});
  EXPECT_EQ(TakeForwarded(), (std::vector<std::string>{"BrushSizeLarge", "BrushSizeSmall"}));
  // The tablet announces mode 2 for it: button 2 + 3 * 1 + 1 = 6.
  Report(kLoc, kCommand, {2, 2, 3, 0, 0, 0, 0});
  // Board reports carry no mode. The one announced by the command report stays in force for the
  // strip and selects button 6 for both directions.
  BoardReport(0, 0, {0, 1, 0, 0});
  BoardReport(0, 0, {0, 9, 0, 0});
  EXPECT_EQ(TakeForwarded(), (std::vector<std::string>{"CanvasRotationRight", "CanvasRotationLeft"}));
}

TEST_F(BoardProcessing, TwoChannelControlCarriesBothAmounts) {
  PlugTablet();
  SetScrollTypes({ScrollType(1, "BoardTouchScrollUpDown", {0, 1})});
  // The first channel decides whether the up or the down button is looked up, so both need the
  // function. It is then passed on raw, while the second channel is reduced to 1 or -1.
  Bind(1, "BoardTouchScrollUp", "Scroll2", "Scroll8Way");
  Bind(1, "BoardTouchScrollDown", "Scroll2", "Scroll8Way");
  BoardReport(0, 0, {1, 5, 0, 0});  // raw 1 -> up, second channel not 1 -> -1
  BoardReport(0, 0, {3, 1, 0, 0});  // raw 3 -> down, second channel 1 -> 1
  EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{1, -1}, {3, 1}}));
}

TEST_F(BoardProcessing, TwoChannelSliderStepsOnItsSecondChannel) {
  PlugTablet();
  SetScrollTypes({ScrollType(3, "BoardSliderScrollUpDown", {0, 2})});
  SetAdjust(0, 5);
  Bind(3, "BoardSliderScrollUp", "Scroll2", "Scroll8Way");
  // Channel 0 supplies the raw first amount, 4, and channel 2 is the one compared with its
  // reference. This first report is only a landing, so it adds no scroll.
  BoardReport(0, 0, {4, 0, 100, 0});
  EXPECT_EQ(ScrollValueStatus[2], 100);
  // The finger moved 20, twice the threshold, yet the second amount is a single step of 1, not 2
  // or 20.
  BoardReport(0, 0, {4, 0, 120, 0});
  EXPECT_EQ(ScrollValueStatus[2], 120);
  EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{4, 1}}));
}

TEST_F(BoardProcessing, ChannelsOutsideTheFourAreNeitherReadNorWritten) {
  PlugTablet();
  SetAdjust(0, 5);
  // Valid channels are 0 to 3. Control 4 would step on its second channel, 9, so channel 1 must
  // not gain a reference in its place; control 6 has no valid channel at all.
  SetScrollTypes({ScrollType(4, "BoardSliderScrollUpDown", {1, 9}), ScrollType(5, "BoardTouchScrollUpDown", {-1, 1}),
                  ScrollType(6, "BoardSliderScrollUpDown", {7})});
  // The missing first channel counts as 0, which is not 1, so control 5 looks up its down button.
  Bind(5, "BoardTouchScrollDown", "Scroll2", "Scroll8Way");
  BoardReport(0, 0, {0, 50, 0, 0});
  BoardReport(0, 0, {0, 90, 0, 0});
  for (int32_t reference : ScrollValueStatus) EXPECT_EQ(reference, 0);
  // The first amount of control 5 stays 0; the second follows channel 1.
  EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{0, -1}, {0, -1}}));
}

// ---- Buttons ----

TEST_F(BoardProcessing, HardButtonsInOneReportGoLowerNumberFirst) {
  PlugTablet();
  BoardReport(0x0003);
  BoardReport(0x0000);  // releases are not forwarded
  EXPECT_EQ(TakeForwarded(), (std::vector<std::string>{"Undo", "Copy"}));
  // Button 16 has no function yet, so this press adds nothing. After binding, it must be released
  // and pressed again, because only a change of the bit is an event.
  BoardReport(0x8000);
  Bind(16, "BoardHardButton", "Office", "Cut");
  BoardReport(0x0000);
  BoardReport(0x8000);
  EXPECT_EQ(TakeForwarded(), std::vector<std::string>{"Cut"});
}

TEST_F(BoardProcessing, HardButtonReleaseReachesTheDispatcher) {
  PlugTablet();
  BoardReport(0x0020);  // button 6: the application switcher
  // Key 58 goes down and stays down while the button is held; key 48 is struck once. The release
  // of the button then has to let go of key 58, or it would remain pressed.
  EXPECT_EQ(keys.Keys(), (std::vector<FakeKeyPoster::Key>{{58, true}, {48, true}, {48, false}}));
  keys.Clear();
  BoardReport(0x0000);
  EXPECT_EQ(keys.Keys(), (std::vector<FakeKeyPoster::Key>{{58, false}}));
}

TEST_F(BoardProcessing, SoftButtonsOnlyPress) {
  PlugTablet();
  // The soft field is the number of one button, not a mask: 3 means button 3, not buttons 1 and 2
  // together.
  BoardReport(0, 1);
  BoardReport(0, 3);
  BoardReport(0, 3);  // no change, no event
  BoardReport(0, 0);  // soft button 0 is looked up, nothing bound
  EXPECT_EQ(TakeForwarded(), (std::vector<std::string>{"VolumeDown", "Mute"}));
  // A soft button bound to mouse button 1 presses it and never lets go.
  Bind(2, "BoardSoftButton", "Click", "Button1");
  BoardReport(0, 2);
  BoardReport(0, 0);
  EXPECT_EQ(CountEvents(kLeftMouseDown), 1);
  EXPECT_EQ(CountEvents(kLeftMouseUp), 0);
}

TEST_F(BoardProcessing, ReleaseOfTheHoldingButtonEndsPressureHold) {
  // A hold ends only when both type and index match the released button, which is hard button 2
  // here (mask 0x0002).
  struct Case {
    const char* holdType;
    int holdIndex;
    bool ended;
  };
  const Case cases[] = {
      {"BoardHardButton", 2, true}, {"BoardHardButton", 3, false}, {"PenButton", 2, false}, {"", 2, false}};
  PlugTablet();
  for (const Case& c : cases) {
    // The hold is written straight into the device and set up anew each round, since a round that
    // ends it clears the flag and the index.
    TagSpecFunctionData& specialFunctions = Tablet().GetSpecFunctionData();
    specialFunctions.bPressureHold = 1;
    specialFunctions.PressureHoldButtonIndex = c.holdIndex;
    specialFunctions.PressureHoldButtonType = c.holdType;
    BoardReport(0x0002);  // a press never ends it
    EXPECT_EQ(specialFunctions.bPressureHold, 1) << c.holdType << c.holdIndex;
    BoardReport(0x0000);
    EXPECT_EQ(specialFunctions.bPressureHold, c.ended ? 0 : 1) << c.holdType << c.holdIndex;
    EXPECT_EQ(specialFunctions.PressureHoldButtonIndex, c.ended ? 0 : c.holdIndex) << c.holdType << c.holdIndex;
  }
  // Soft buttons only press, so they never end a hold.
  TagSpecFunctionData& specialFunctions = Tablet().GetSpecFunctionData();
  specialFunctions.bPressureHold = 1;
  // Index 0 equals the soft button number sent by the second report. Even with that match the hold
  // survives, as no release is produced.
  specialFunctions.PressureHoldButtonIndex = 0;
  specialFunctions.PressureHoldButtonType = "BoardSoftButton";
  BoardReport(0, 4);
  BoardReport(0, 0);
  EXPECT_EQ(specialFunctions.bPressureHold, 1);
}

TEST_F(BoardProcessing, FrontApplicationProfileThenGlobal) {
  PlugTablet();
  front.Set("com.company.T_NivoCenter", 0);
  clock.AdvanceBy(1.0);
  notifications.ClearPosted();
  // For this front application button 3 is not carried out as a function. The press is posted with
  // device, index and type instead.
  BoardReport(0x0004);
  ASSERT_FALSE(notifications.PostedNotifications().empty());
  const auto& push = notifications.PostedNotifications().back();
  EXPECT_EQ(push.name, "Tavrin_Borvale_T_Interface_Button_Push");
  EXPECT_EQ(push.userInfo.at("DeviceID").IntValue(), kBoardOnlyId);
  EXPECT_EQ(push.userInfo.at("Index").IntValue(), 3);
  EXPECT_EQ(push.userInfo.at("Type").StringValue(), "BoardHardButton");
  notifications.ClearPosted();
  BoardReport(0x0000);
  // An application without a profile of its own gets the global one; without that, nothing.
  front.Set("org.example.Sketch", 0);
  clock.AdvanceBy(1.0);
  notifications.ClearPosted();
  BoardReport(0x0004);
  EXPECT_EQ(TakeForwarded(), std::vector<std::string>{"Paste"});
  BoardReport(0x0000);
  // With the application lacking a profile and the global one gone, the same press finds no
  // button. TakeForwarded emptied the list before, so the last check also covers the release.
  Board().RemoveProfielWithApp("T_Global", 0);
  BoardReport(0x0004);
  EXPECT_TRUE(notifications.PostedNotifications().empty());
}

TEST_F(BoardProcessing, DeviceWithoutDocumentsDoesNothing) {
  // Built directly instead of being plugged in, so no documents were loaded. The state set by hand
  // gives the parser a pressed button and a touched channel that it would otherwise act on.
  CTabletDevice bare(displays);
  bare.GetParseData().Board.HardButton[0] = 1;
  bare.GetParseData().Board.Scroll[0] = 5;
  ParseBoardData(&bare);
  ParseBoardData(nullptr);
  EXPECT_EQ(GetModulateTouchScrollIndex(0, 0, &bare), -1);
  EXPECT_EQ(GetModulateTouchScrollIndex(0, 0, nullptr), -1);
  EXPECT_TRUE(notifications.PostedNotifications().empty());
}

// ---- Soft buttons under the pen ----

TEST_F(BoardProcessing, SoftButtonUnderThePointOnAPlainBoardIsTheRegionAlone) {
  PlugTablet(0x0010);
  struct Case {
    float x, y;
    int index;
  };
  // Borders belong to the button: x from 233 to 8233 and y up to 1270 hit button 1, while 8500
  // lies in the gap after it and y = 1271 is below the row.
  const Case cases[] = {{233, 0, 1}, {8233, 1270, 1}, {8500, 500, -1}, {42563, 1270, 6}, {20000, 1271, -1}};
  for (const Case& c : cases) EXPECT_EQ(GetModulateTouchScrollIndex(c.x, c.y, &Tablet()), c.index) << c.x << "," << c.y;
}

TEST_F(BoardProcessing, SoftButtonUnderThePointOnAModulatedBoardNeedsASwitchedOnSide) {
  PlugTablet(0x0020);
  struct Case {
    int32_t mask;
    float x, y;
    int index;
  };
  // The mask has one bit per side: 1 left, 2 right, 4 top, 8 bottom, so 3 is left and right and 12
  // is top and bottom. Numbering continues across sides, the right one starting at 5.
  const Case cases[] = {
      {0, 1000, 1000, -1},   // no side switched on: never a soft button
      {1, 1000, 1000, 1},
      {1, 2540, 6000, 1},    // edges included
      {1, 1000, 6100, -1},   // between two bars
      {1, 39000, 1000, -1},  // right bar, right side off
      {2, 39000, 1000, 5},
      {3, 39000, 20000, 8},
      {3, 20000, 1000, -1},  // no bar
      {12, 1000, 1000, -1},  // top and bottom sides have no area on this board
  };
  for (const Case& c : cases) {
    // Changed in the loaded mapping, so it takes effect at once without plugging the tablet again.
    Mapping().GetBoardModulateXml().SetModulateMask(c.mask);
    EXPECT_EQ(GetModulateTouchScrollIndex(c.x, c.y, &Tablet()), c.index) << c.mask << ":" << c.x << "," << c.y;
  }
}

TEST_F(BoardProcessing, PenTipOnAModulatedSidePressesItsSoftButton) {
  SwitchOnModulation({"LeftSide"});
  PlugTablet(0x0020);
  PenReport(true, 1000, 8000);  // second bar of the left side
  EXPECT_EQ(Previous().SoftButton, 2);
  EXPECT_EQ(TakeForwarded(), std::vector<std::string>{"VolumeUp"});
  // Lifting the tip only resets the remembered number. The forwarded list was emptied just before,
  // so the final check also proves that this lift forwarded nothing.
  PenReport(false, 1000, 8000);
  EXPECT_EQ(Previous().SoftButton, 0);
  // The right side is off: its bars are plain tablet surface.
  PenReport(true, 39000, 8000);
  EXPECT_EQ(Previous().SoftButton, 0);
  PenReport(false, 39000, 8000);
  EXPECT_TRUE(TakeForwarded().empty());
}

TEST_F(BoardProcessing, PenTipOnAnUnmodulatedBoardIsNoSoftButton) {
  PlugTablet(0x0020);  // shipped with no side switched on
  // The same point presses soft button 2 once the left side is switched on.
  PenReport(true, 1000, 8000);
  EXPECT_EQ(Previous().SoftButton, 0);
  PenReport(false, 1000, 8000);
  EXPECT_TRUE(TakeForwarded().empty());
}
