#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "EvdevTranslator.h"
#include "TabletRecords.h"

namespace {

using Device = EvdevTranslator::Device;
using Ev = EvdevTranslator::Event;
constexpr Device T = Device::Tablet;
constexpr Device M = Device::Mouse;
constexpr Device K = Device::Keyboard;

Ev Syn(Device d) { return {d, EV_SYN, SYN_REPORT, 0}; }
Ev Key(Device d, uint16_t code, int32_t value) { return {d, EV_KEY, code, value}; }
Ev Abs(uint16_t code, int32_t value) { return {T, EV_ABS, code, value}; }
Ev Rel(uint16_t code, int32_t value) { return {M, EV_REL, code, value}; }

PostedEvent Move(int16_t subtype, int32_t x, int32_t y, uint16_t pressure = 0, int32_t dx = 0, int32_t dy = 0) {
  PostedEvent e;
  e.type = 5;
  e.subtype = subtype;
  e.x = x;
  e.y = y;
  e.dx = dx;
  e.dy = dy;
  NXTabletPointData point;
  point.pressure = pressure;
  std::memcpy(e.tablet.data(), &point, sizeof point);
  e.options = 2;
  return e;
}

PostedEvent Tilted(PostedEvent e, int16_t x, int16_t y) {
  NXTabletPointData point;
  std::memcpy(&point, e.tablet.data(), sizeof point);
  point.tilt.x = x;
  point.tilt.y = y;
  std::memcpy(e.tablet.data(), &point, sizeof point);
  return e;
}

PostedEvent ButtonEvent(uint32_t type, int16_t subtype, int32_t number = 0, uint16_t pressure = 0) {
  PostedEvent e = Move(subtype, 100, 200, pressure);
  e.type = type;
  e.buttonNumber = number;
  return e;
}

PostedEvent Proximity(bool enter, uint8_t pointerType, int32_t x = 100, int32_t y = 200) {
  PostedEvent e;
  e.type = 24;
  e.x = x;
  e.y = y;
  NXTabletProximityData proximity;
  proximity.enterProximity = enter ? 1 : 0;
  proximity.pointerType = pointerType;
  std::memcpy(e.tablet.data(), &proximity, sizeof proximity);
  return e;
}

PostedEvent Flags(uint32_t flags) {
  PostedEvent e;
  e.type = 12;
  e.flags = flags;
  e.options = 1;
  return e;
}

PostedEvent Scroll(int16_t vertical, int16_t horizontal) {
  PostedEvent e;
  e.type = 22;
  e.scroll[0] = vertical;
  e.scroll[1] = horizontal;
  return e;
}

PostedEvent Aux(uint32_t code, uint32_t state = 0x0A) {
  PostedEvent e;
  e.type = 14;
  e.systemSubtype = 8;
  e.data[0] = static_cast<int32_t>(code << 16 | state << 8);
  return e;
}

struct Step {
  PostedEvent event;
  std::vector<Ev> expected;
};

struct SequenceCase {
  const char* what;
  std::vector<Step> steps;
};

class EvdevTranslatorTest : public ::testing::TestWithParam<SequenceCase> {};

std::string Describe(const Ev& e) {
  return "{" + std::to_string(static_cast<int>(e.device)) + " " + std::to_string(e.type) + " " +
         std::to_string(e.code) + " " + std::to_string(e.value) + "}";
}

TEST_P(EvdevTranslatorTest, PostsWhatTheEventsMean) {
  const SequenceCase& c = GetParam();
  EvdevTranslator translator(EvdevTranslator::Range{0, 1919, 0, 1079});
  EvdevTranslator::Output out;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    translator.Translate(c.steps[i].event, out);
    std::vector<Ev> got(out.begin(), out.end());
    std::string text;
    for (const Ev& e : got) text += Describe(e);
    EXPECT_EQ(got, c.steps[i].expected) << c.what << ", step " << i << ": " << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Events, EvdevTranslatorTest,
    ::testing::Values(
        SequenceCase{"a pen stroke: proximity, moves with pressure, tip down and up, leaving",
                     {{Proximity(true, 1), {Abs(ABS_X, 100), Abs(ABS_Y, 200), Key(T, BTN_TOOL_PEN, 1), Syn(T)}},
                      {Move(1, 110, 210, 0), {Abs(ABS_X, 110), Abs(ABS_Y, 210), Abs(ABS_PRESSURE, 0), Syn(T)}},
                      {ButtonEvent(1, 1, 0, 30000),
                       {Abs(ABS_X, 100), Abs(ABS_Y, 200), Abs(ABS_PRESSURE, 30000), Key(T, BTN_TOUCH, 1), Syn(T)}},
                      {[] { PostedEvent e = Move(1, 120, 220, 40000); e.type = 6; return e; }(),
                       {Abs(ABS_X, 120), Abs(ABS_Y, 220), Abs(ABS_PRESSURE, 40000), Syn(T)}},
                      {ButtonEvent(2, 1, 0, 0),
                       {Abs(ABS_X, 100), Abs(ABS_Y, 200), Abs(ABS_PRESSURE, 0), Key(T, BTN_TOUCH, 0), Syn(T)}},
                      {Proximity(false, 1), {Abs(ABS_PRESSURE, 0), Key(T, BTN_TOOL_PEN, 0), Syn(T)}}}},
        SequenceCase{"tilt goes out in degrees when it changed, not with every move",
                     {{Proximity(true, 1), {Abs(ABS_X, 100), Abs(ABS_Y, 200), Key(T, BTN_TOOL_PEN, 1), Syn(T)}},
                      {Tilted(Move(1, 110, 210, 5), 32767, -16384),
                       {Abs(ABS_X, 110), Abs(ABS_Y, 210), Abs(ABS_PRESSURE, 5), Abs(ABS_TILT_X, 64),
                        Abs(ABS_TILT_Y, -32), Syn(T)}},
                      {Tilted(Move(1, 111, 210, 5), 32767, -16384),
                       {Abs(ABS_X, 111), Abs(ABS_Y, 210), Abs(ABS_PRESSURE, 5), Syn(T)}},
                      {Tilted(Move(1, 111, 210, 5), 0, -16384),
                       {Abs(ABS_X, 111), Abs(ABS_Y, 210), Abs(ABS_PRESSURE, 5), Abs(ABS_TILT_X, 0), Syn(T)}}}},
        SequenceCase{"the eraser end, and a point move before any proximity brings the pen",
                     {{Proximity(true, 3), {Abs(ABS_X, 100), Abs(ABS_Y, 200), Key(T, BTN_TOOL_RUBBER, 1), Syn(T)}},
                      {Proximity(true, 3), {}},
                      {Proximity(true, 1),
                       {Abs(ABS_PRESSURE, 0), Key(T, BTN_TOOL_RUBBER, 0), Syn(T), Abs(ABS_X, 100), Abs(ABS_Y, 200),
                        Key(T, BTN_TOOL_PEN, 1), Syn(T)}},
                      {Proximity(false, 1), {Abs(ABS_PRESSURE, 0), Key(T, BTN_TOOL_PEN, 0), Syn(T)}},
                      {Move(1, 5000, -3, 7),
                       {Abs(ABS_X, 1919), Abs(ABS_Y, 0), Key(T, BTN_TOOL_PEN, 1), Syn(T), Abs(ABS_X, 1919),
                        Abs(ABS_Y, 0), Abs(ABS_PRESSURE, 7), Syn(T)}}}},
        SequenceCase{"leaving with the tip down lifts the tip; its late up posts nothing",
                     {{Proximity(true, 1), {Abs(ABS_X, 100), Abs(ABS_Y, 200), Key(T, BTN_TOOL_PEN, 1), Syn(T)}},
                      {ButtonEvent(1, 1, 0, 500),
                       {Abs(ABS_X, 100), Abs(ABS_Y, 200), Abs(ABS_PRESSURE, 500), Key(T, BTN_TOUCH, 1), Syn(T)}},
                      {Proximity(false, 1),
                       {Key(T, BTN_TOUCH, 0), Abs(ABS_PRESSURE, 0), Key(T, BTN_TOOL_PEN, 0), Syn(T)}},
                      {ButtonEvent(2, 1), {}}}},
        SequenceCase{"pen side buttons: right is the lower, middle the upper; others go to the mouse",
                     {{ButtonEvent(3, 1),
                       {Abs(ABS_X, 100), Abs(ABS_Y, 200), Key(T, BTN_TOOL_PEN, 1), Syn(T), Abs(ABS_X, 100),
                        Abs(ABS_Y, 200), Abs(ABS_PRESSURE, 0), Key(T, BTN_STYLUS2, 1), Syn(T)}},
                      {ButtonEvent(25, 1, 2),
                       {Abs(ABS_X, 100), Abs(ABS_Y, 200), Abs(ABS_PRESSURE, 0), Key(T, BTN_STYLUS, 1), Syn(T)}},
                      {ButtonEvent(25, 1, 3), {Key(M, BTN_SIDE, 1), Syn(M)}},
                      {ButtonEvent(26, 1, 3), {Key(M, BTN_SIDE, 0), Syn(M)}}}},
        SequenceCase{"mouse buttons 0 to 7 and a release without state goes where the press went",
                     {{ButtonEvent(1, 0), {Key(M, BTN_LEFT, 1), Syn(M)}},
                      {ButtonEvent(1, 0), {}},
                      {ButtonEvent(3, 0), {Key(M, BTN_RIGHT, 1), Syn(M)}},
                      {ButtonEvent(25, 0, 2), {Key(M, BTN_MIDDLE, 1), Syn(M)}},
                      {ButtonEvent(25, 0, 7), {Key(M, BTN_TASK, 1), Syn(M)}},
                      {ButtonEvent(25, 0, 8), {}},
                      {ButtonEvent(26, 0, 7), {Key(M, BTN_TASK, 0), Syn(M)}},
                      {ButtonEvent(4, 1), {Key(M, BTN_RIGHT, 0), Syn(M)}},
                      {ButtonEvent(2, 0), {Key(M, BTN_LEFT, 0), Syn(M)}},
                      {ButtonEvent(2, 0), {}}}},
        SequenceCase{"a tip taken on the tablet is let go there by a stateless up",
                     {{ButtonEvent(1, 1, 0, 100),
                       {Abs(ABS_X, 100), Abs(ABS_Y, 200), Key(T, BTN_TOOL_PEN, 1), Syn(T), Abs(ABS_X, 100),
                        Abs(ABS_Y, 200), Abs(ABS_PRESSURE, 100), Key(T, BTN_TOUCH, 1), Syn(T)}},
                      {ButtonEvent(2, 0), {Abs(ABS_PRESSURE, 0), Key(T, BTN_TOUCH, 0), Syn(T)}}}},
        SequenceCase{"mouse moves are relative; a still move posts nothing",
                     {{Move(0, 10, 10, 0, 5, -3), {Rel(REL_X, 5), Rel(REL_Y, -3), Syn(M)}},
                      {Move(0, 10, 10, 0, 0, 0), {}},
                      {Move(0, 10, 10, 0, 0, 4), {Rel(REL_Y, 4), Syn(M)}}}},
        SequenceCase{"a proximity move updates the tablet only while a tool is near",
                     {{Move(2, 300, 400), {}},
                      {Proximity(true, 1, 300, 400), {Abs(ABS_X, 300), Abs(ABS_Y, 400), Key(T, BTN_TOOL_PEN, 1), Syn(T)}},
                      {Move(2, 310, 400), {Abs(ABS_X, 310), Abs(ABS_Y, 400), Syn(T)}}}},
        SequenceCase{"modifier flags become left-hand modifier keys",
                     {{Flags(0x20000), {Key(K, KEY_LEFTSHIFT, 1), Syn(K)}},
                      {Flags(0x20000 | 0x100000 | 0x80000), {Key(K, KEY_LEFTALT, 1), Key(K, KEY_LEFTMETA, 1), Syn(K)}},
                      {Flags(0x40000 | 0x1), {Key(K, KEY_LEFTSHIFT, 0), Key(K, KEY_LEFTCTRL, 1), Key(K, KEY_LEFTALT, 0),
                                              Key(K, KEY_LEFTMETA, 0), Syn(K)}},
                      {Flags(0x40000), {}},
                      {Flags(0), {Key(K, KEY_LEFTCTRL, 0), Syn(K)}}}},
        SequenceCase{"scroll: up is positive on both sides, left is negative on the horizontal wheel",
                     {{Scroll(3, 0), {Rel(REL_WHEEL, 3), Syn(M)}},
                      {Scroll(-2, 4), {Rel(REL_WHEEL, -2), Rel(REL_HWHEEL, -4), Syn(M)}},
                      {Scroll(0, -32768), {Rel(REL_HWHEEL, 32768), Syn(M)}},
                      {Scroll(0, 0), {}}}},
        SequenceCase{"auxiliary keys: each down is a whole press; ups and unknown codes post nothing",
                     {{Aux(0), {Key(K, KEY_VOLUMEUP, 1), Syn(K), Key(K, KEY_VOLUMEUP, 0), Syn(K)}},
                      {Aux(1), {Key(K, KEY_VOLUMEDOWN, 1), Syn(K), Key(K, KEY_VOLUMEDOWN, 0), Syn(K)}},
                      {Aux(2), {Key(K, KEY_BRIGHTNESSUP, 1), Syn(K), Key(K, KEY_BRIGHTNESSUP, 0), Syn(K)}},
                      {Aux(3), {Key(K, KEY_BRIGHTNESSDOWN, 1), Syn(K), Key(K, KEY_BRIGHTNESSDOWN, 0), Syn(K)}},
                      {Aux(7), {Key(K, KEY_MUTE, 1), Syn(K), Key(K, KEY_MUTE, 0), Syn(K)}},
                      {Aux(14), {Key(K, KEY_EJECTCD, 1), Syn(K), Key(K, KEY_EJECTCD, 0), Syn(K)}},
                      {Aux(0, 0x0B), {}},
                      {Aux(5), {}},
                      {[] { PostedEvent e; e.type = 14; e.systemSubtype = 10; return e; }(),
                       {Key(K, KEY_EJECTCD, 1), Syn(K), Key(K, KEY_EJECTCD, 0), Syn(K)}},
                      {[] { PostedEvent e; e.type = 99; return e; }(), {}}}}));

TEST(EvdevTranslator, ReleaseAllLetsGoOfEverythingOnce) {
  EvdevTranslator translator(EvdevTranslator::Range{0, 99, 0, 99});
  EvdevTranslator::Output out;
  translator.Translate(ButtonEvent(1, 1, 0, 10), out);
  translator.Translate(ButtonEvent(3, 0), out);
  translator.Translate(Flags(0x100000), out);
  translator.ReleaseAll(out);
  const std::vector<Ev> expected = {Key(T, BTN_TOUCH, 0),     Abs(ABS_PRESSURE, 0), Key(T, BTN_TOOL_PEN, 0), Syn(T),
                                    Key(M, BTN_RIGHT, 0),     Syn(M),               Key(K, KEY_LEFTMETA, 0), Syn(K)};
  EXPECT_EQ(std::vector<Ev>(out.begin(), out.end()), expected);
  translator.ReleaseAll(out);
  EXPECT_EQ(out.Size(), 0u);
}

TEST(EvdevTranslator, RangeCoversTheDesktop) {
  EvdevTranslator::Range r = EvdevTranslator::RangeOf(CGRectF{-1280, 0, 3200, 1080});
  EXPECT_EQ(r.minX, -1280);
  EXPECT_EQ(r.maxX, 1919);
  EXPECT_EQ(r.minY, 0);
  EXPECT_EQ(r.maxY, 1079);
  EvdevTranslator::Range empty = EvdevTranslator::RangeOf(CGRectF{});
  EXPECT_LT(empty.minX, empty.maxX);
  EXPECT_LT(empty.minY, empty.maxY);
}

// The virtual pen's axes were made for a desktop of 1000 x 700; a compositor that comes back
// with 1280 x 720 maps them onto its whole area, so its positions go out scaled into them.
TEST(EvdevTranslator, ANewDesktopIsScaledIntoTheAxesMadeForTheFirst) {
  EvdevTranslator translator(EvdevTranslator::RangeOf(CGRectF{0, 0, 1000, 700}));
  EvdevTranslator::Output out;
  struct Case {
    int32_t x, y, axisX, axisY;
  };
  const auto expect = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      translator.Translate(Move(1, c.x, c.y, 100), out);
      ASSERT_GE(out.Size(), 2u);
      EXPECT_EQ(out[0], Abs(ABS_X, c.axisX)) << c.x;
      EXPECT_EQ(out[1], Abs(ABS_Y, c.axisY)) << c.y;
    }
  };
  translator.Translate(Proximity(true, 1), out);
  // Unchanged, a position is its own axis value, clamped to the desktop.
  ASSERT_NO_FATAL_FAILURE(expect({Case{0, 0, 0, 0}, Case{500, 350, 500, 350}, Case{1279, 719, 999, 699}}));
  translator.SetDesktop(CGRectF{0, 0, 1280, 720});
  expect({Case{0, 0, 0, 0}, Case{640, 360, 500, 350}, Case{1279, 719, 999, 699}, Case{5000, -20, 999, 0}});
}

TEST(EvdevTranslator, OutputNeverGrowsPastItsCapacity) {
  EvdevTranslator::Output out;
  for (size_t i = 0; i < EvdevTranslator::Output::kCapacity + 10; ++i) out.Add({});
  EXPECT_EQ(out.Size(), EvdevTranslator::Output::kCapacity);
}

}  // namespace
