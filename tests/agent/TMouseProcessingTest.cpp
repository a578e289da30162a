#include <string>
#include <vector>

#include "CTabletDevice.h"
#include "TabletStageFixture.h"

namespace {

constexpr int kPenReport = 0, kTMouseReport = 2;

// Bytes 1..7 of a tablet-mouse report: proximity and buttons, x, y, both wheels.
std::vector<uint8_t> TMouseBytes(int x, int y, uint8_t buttons, int8_t wheel, int8_t secondWheel) {
  return {static_cast<uint8_t>(0x80 | (buttons & 0x7F)),
          static_cast<uint8_t>(x & 0xFF),
          static_cast<uint8_t>(x >> 8),
          static_cast<uint8_t>(y & 0xFF),
          static_cast<uint8_t>(y >> 8),
          static_cast<uint8_t>(wheel),
          static_cast<uint8_t>(secondWheel)};
}

}  // namespace

class TMouseProcessing : public TabletStageFixture {
 protected:
  void SetTMouse(const std::string& key, PlistValue value) { SetValue("TMouse.xml", key, std::move(value)); }
  // One tablet-mouse report, `after` seconds after the previous one.
  void TMouse(int x, int y, uint8_t buttons = 0, int8_t wheel = 0, int8_t secondWheel = 0, double after = 0.01) {
    clock.AdvanceBy(after);
    Report(kLoc, kTMouseReport, TMouseBytes(x, y, buttons, wheel, secondWheel));
  }
  // Scroll events as (vertical, horizontal) since the last call.
  std::vector<std::pair<int, int>> TakeScrolls() {
    std::vector<std::pair<int, int>> scrolls;
    for (const PostedEvent& e : Take())
      if (e.type == kScroll) scrolls.emplace_back(e.scroll[0], e.scroll[1]);
    return scrolls;
  }
};

TEST_F(TMouseProcessing, AbsoluteMouseRestingStillIsPutBackAfterASecond) {
  SmallTablet();
  Attach();
  TMouse(2000, 1500);
  auto e = Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].type, kMoved);
  EXPECT_EQ(e[0].subtype, 0);  // plain mouse motion, no tablet record
  EXPECT_EQ(e[0].x, 640);
  EXPECT_EQ(e[0].y, 512);
  EXPECT_EQ(e[0].tablet, (std::array<uint8_t, 32>{}));

  TMouse(2000, 1500, 0, 0, 0, 0.6);
  TMouse(2000, 1500, 0, 0, 0, 0.9);
  EXPECT_TRUE(Take().empty());
  TMouse(2000, 1500, 0, 0, 0, 1.1);
  e = Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].x, 640);
  EXPECT_EQ(e[0].y, 512);
  TMouse(4001, 100);  // off the mapped area
  EXPECT_TRUE(Take().empty());
}

TEST_F(TMouseProcessing, RelativeStepsMustPassTheirThresholdAndNeverTurn) {
  SetTMouse("Mode", PlistValue("Relative"));
  SmallTablet("Direction-90");
  Attach();
  TMouse(2000, 1500);  // coming into proximity: reference only
  TMouse(2001, 1500);  // the reference becomes this point
  TMouse(2002, 1500);  // one unit: not beyond the step
  EXPECT_EQ(TakeMoves(0), Moves{});
  TMouse(2003, 1500);  // two units: a short move, unturned
  EXPECT_EQ(TakeMoves(0), (Moves{{2, 0}}));
  TMouse(2013, 1500);  // long: 10 units at speed 5, adjust 5
  EXPECT_EQ(TakeMoves(0), (Moves{{2, 0}}));
  // At the default debug level the scaling says nothing.
  EXPECT_FALSE(log.Contains("releative movex"));
  EXPECT_FALSE(log.Contains("bXMoveLong"));

  TMouse(2020, 1500, 0, 0, 0, 0.6);  // after a pause: reference only
  TMouse(2022, 1500);
  EXPECT_EQ(TakeMoves(0), Moves{});
  TMouse(2024, 1500);
  EXPECT_EQ(TakeMoves(0), (Moves{{2, 0}}));
}

TEST_F(TMouseProcessing, ModeSwitchOfTheTabletMouseLeavesThePenAlone) {
  SetTMouse("Mode", PlistValue("Relative"));
  SetValue("Pen.xml", "Mode", PlistValue("Relative"));
  SmallTablet();
  Attach();
  Device().GetSpecFunctionData().bChangeTMouseMode = 1;
  TMouse(2000, 1500);
  auto e = Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].x, 640);  // absolute
  EXPECT_EQ(e[0].y, 512);

  clock.AdvanceBy(0.01);
  Report(kLoc, kPenReport, {0x80, 0xD0, 0x07, 0xDC, 0x05, 0, 0});  // pen at (2000, 1500)
  for (const PostedEvent& p : Take()) EXPECT_NE(p.subtype, 1) << "the pen stays relative";
}

TEST_F(TMouseProcessing, ButtonPressActsWithoutMotion) {
  SmallTablet();
  Attach();
  TMouse(2000, 1500);
  Take();
  TMouse(2000, 1500, 1);  // button 1: Click Button1
  auto e = Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].type, kLeftDown);
  EXPECT_EQ(e[0].subtype, 0);
  TMouse(2000, 1500, 0);
  e = Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].type, kLeftUp);

  // Releasing the button that holds the pressure ends the hold.
  TagSpecFunctionData& specialFunctions = Device().GetSpecFunctionData();
  specialFunctions.bPressureHold = 1;
  specialFunctions.PressureHoldButtonIndex = 2;
  specialFunctions.PressureHoldButtonType = "TMouseButton";
  TMouse(2000, 1500, 2);
  EXPECT_TRUE(specialFunctions.bPressureHold);
  TMouse(2000, 1500, 0);
  EXPECT_FALSE(specialFunctions.bPressureHold);
  EXPECT_EQ(specialFunctions.PressureHoldButtonIndex, 0);
}

struct WheelCase {
  int vLevel, hLevel;
  int vertical, horizontal;  // the amounts of one wheel step up and one step of the second wheel to the right
};

class TMouseWheels : public TMouseProcessing, public ::testing::WithParamInterface<WheelCase> {};

// The shipped global profile binds ScrollUp, ScrollDown and ScrollLeftRight to the wheels.
TEST_P(TMouseWheels, EachChangeToAStepScrollsOnceByTheLevel) {
  const WheelCase& c = GetParam();
  SetTMouse("VScrollLevel", PlistValue(c.vLevel));
  SetTMouse("HScrollLevel", PlistValue(c.hLevel));
  SmallTablet();
  Attach();
  TMouse(2000, 1500);
  Take();
  TMouse(2000, 1500, 0, 1);
  TMouse(2000, 1500, 0, 1);  // unchanged: no second event
  TMouse(2000, 1500, 0, 0);
  TMouse(2000, 1500, 0, -1);
  TMouse(2000, 1500, 0, 0, -1);
  TMouse(2000, 1500, 0, 0, -1);
  std::vector<std::pair<int, int>> expected;
  if (c.vertical != 0)
    expected = {{c.vertical, 0}, {-c.vertical, 0}};
  else
    expected = {{1, 0}, {-1, 0}};  // a plain scroll step when the level gives no amount
  if (c.horizontal != 0) expected.emplace_back(0, c.horizontal);
  EXPECT_EQ(TakeScrolls(), expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, TMouseWheels,
                         ::testing::Values(WheelCase{1, 1, 1, -1}, WheelCase{3, 2, 3, -2}, WheelCase{5, 5, 3, -3},
                                           WheelCase{-2, -1, 0, 0}));
