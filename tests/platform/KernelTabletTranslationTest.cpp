/*
 * Drives KernelTabletTranslation with hand-made evdev events and checks the reports it appends to
 * an Output. Feed takes one event at a time and a report comes out only at a SYN_REPORT, so the
 * tests feed whole frames, rebuild the report with Bytes and decode it with PenOf or PadOf. Both
 * table tests push their frames through one Translation, so a row's expected values build on the
 * rows before it and rows can't be reordered alone. The last two tests check that a full Output
 * still holds whole reports, and that the element tree uses the same cookies as the reports.
 */
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <optional>
#include <string>
#include <vector>

#include "KernelTabletTranslation.h"

namespace {

using Translation = KernelTabletTranslation;
using Node = Translation::Node;

EvdevEvent Key(uint16_t code, int32_t value) { return {EV_KEY, code, value}; }
EvdevEvent Abs(uint16_t code, int32_t value) { return {EV_ABS, code, value}; }
EvdevEvent Syn() { return {EV_SYN, SYN_REPORT, 0}; }
EvdevEvent Dropped() { return {EV_SYN, SYN_DROPPED, 0}; }

// The final true marks the axis as present. A test that wants a device without an axis leaves that
// PenAxes or PadControls member at its default instead of calling this.
Translation::AxisRange Axis(int32_t minimum, int32_t maximum, int32_t resolution = 0) {
  return {minimum, maximum, resolution, true};
}

// A pen with pressure, tilt (whole degrees at 57 units per radian), two barrel buttons
// and an eraser end; a pad with four buttons, a ring and a strip.
Translation Tablet() {
  Translation::PenAxes pen;
  // The minimum is 100 rather than 0 so that the tests see it subtracted: a raw 1100 must be
  // reported as 1000, and the raw maximum 20100 as 20000.
  pen.x = Axis(100, 20100, 100);
  pen.y = Axis(0, 12000, 100);
  pen.pressure = Axis(0, 4095);
  // One radian is about 57.3 degrees, so at 57 units per radian a unit is a whole degree and tilt
  // values come through unchanged, 20 as 20 and -57 as -57.
  pen.tiltX = Axis(-64, 63, 57);
  pen.tiltY = Axis(-64, 63, 57);
  Translation::PadControls pad;
  pad.buttons = {BTN_0, BTN_1, BTN_2, BTN_3};
  pad.buttonCount = 4;
  pad.ring1 = Axis(0, 71);
  pad.strip1 = Axis(0, 4096);
  return Translation(pen, pad);
}

// What a pen report says, read back from its bytes by the decoders' layout.
struct Pen {
  bool near;
  int buttons;
  int x, y, pressure;
  bool eraser;
  int tiltX, tiltY;
  bool operator==(const Pen&) const = default;
};
struct Pad {
  int buttons;
  int strip, ring;
  bool operator==(const Pad&) const = default;
};

// An Output has no entry for position 0, which also has no cookie in the element tree, so position
// k is found at out[first + k - 1] and b[0] stays 0. The cookie of each position is checked on the
// way. The caller must have checked the size of out first, as the tests do with ASSERT_EQ.
std::vector<uint8_t> Bytes(const Translation::Output& out, size_t first, uint32_t (*cookie)(size_t), size_t count) {
  std::vector<uint8_t> b(count);
  for (size_t k = 1; k < count; ++k) {
    EXPECT_EQ(out[first + k - 1].cookie, cookie(k));
    b[k] = static_cast<uint8_t>(out[first + k - 1].value);
  }
  return b;
}

Pen PenOf(const std::vector<uint8_t>& b) {
  // x and y are 24-bit, low byte first: x = 20000 (0x4E20) arrives as 0x20, 0x4E, 0x00 in bytes 2
  // to 4. Pressure has ten bits, eight in byte 10 and the top two in the low bits of byte 11,
  // whose bit 7 is the eraser flag. Tilt is a signed byte, so 0xC7 reads as -57; without the cast
  // it would read as 199.
  return {(b[1] & 0x80) != 0,       b[1] & 0x0F,         b[2] | b[3] << 8 | b[4] << 16, b[6] | b[7] << 8 | b[8] << 16,
          b[10] | (b[11] & 3) << 8, (b[11] & 0x80) != 0, static_cast<int8_t>(b[12]),    static_cast<int8_t>(b[13])};
}

// Buttons are a 16-bit mask, low byte first. Byte 3 is left out here because the pad test checks
// it by itself.
Pad PadOf(const std::vector<uint8_t>& b) { return {b[1] | b[2] << 8, b[4], b[6]}; }

struct PenFrame {
  const char* what;
  std::vector<EvdevEvent> events;
  std::optional<Pen> expected;  // none: the frame yields no report
};

TEST(KernelTabletTranslation, PenFramesBecomePenReports) {
  // In the button mask the tip is 1 and the barrel buttons are 2 and 4. Pressure is scaled from
  // 0..4095 to 0..1023 and rounded down: 2048 * 1023 / 4095 = 511.6, reported as 511. State that a
  // report hides is still kept: BTN_TOUCH goes down in the frame where the pen leaves, which
  // reports no buttons, and shows as button 1 once the eraser comes near. Tilt y is likewise 0
  // while the pen is away and -57 again afterwards.
  const PenFrame frames[] = {
      {"the pen comes near, tilted",
       {Key(BTN_TOOL_PEN, 1), Abs(ABS_X, 1100), Abs(ABS_Y, 2000), Abs(ABS_TILT_X, 20), Abs(ABS_TILT_Y, -57), Syn()},
       Pen{true, 0, 1000, 2000, 0, false, 20, -57}},
      {"the tip presses hard",
       {Key(BTN_TOUCH, 1), Abs(ABS_PRESSURE, 4095), Syn()},
       Pen{true, 1, 1000, 2000, 1023, false, 20, -57}},
      {"half the pressure, first barrel button",
       {Abs(ABS_PRESSURE, 2048), Key(BTN_STYLUS, 1), Syn()},
       Pen{true, 3, 1000, 2000, 511, false, 20, -57}},
      {"second barrel button, moving",
       {Key(BTN_STYLUS2, 1), Abs(ABS_X, 20100), Syn()},
       Pen{true, 7, 20000, 2000, 511, false, 20, -57}},
      {"an event that no frame ended yet is pending", {Key(BTN_STYLUS, 0)}, std::nullopt},
      {"buttons up",
       {Key(BTN_STYLUS2, 0), Key(BTN_TOUCH, 0), Abs(ABS_PRESSURE, 0), Syn()},
       Pen{true, 0, 20000, 2000, 0, false, 20, -57}},
      {"the pen leaves: nothing pressed, no tilt",
       {Key(BTN_TOOL_PEN, 0), Key(BTN_TOUCH, 1), Syn()},
       Pen{false, 0, 20000, 2000, 0, false, 0, 0}},
      {"the eraser end comes near",
       {Key(BTN_TOOL_RUBBER, 1), Abs(ABS_X, 600), Abs(ABS_TILT_X, 0), Syn()},
       Pen{true, 1, 500, 2000, 0, true, 0, -57}},
      {"the eraser rubs", {Abs(ABS_PRESSURE, 4095), Syn()}, Pen{true, 1, 500, 2000, 1023, true, 0, -57}},
      {"events lost: the frame is dropped", {Abs(ABS_X, 9000), Dropped(), Abs(ABS_X, 7000), Syn()}, std::nullopt},
      {"the resynchronised state is the next frame",
       {Key(BTN_TOUCH, 0), Abs(ABS_PRESSURE, 0), Abs(ABS_X, 8100), Syn()},
       Pen{true, 0, 8000, 2000, 0, true, 0, -57}},
      {"the eraser leaves", {Key(BTN_TOOL_RUBBER, 0), Syn()}, Pen{false, 0, 8000, 2000, 0, false, 0, 0}},
      {"below the axis minimum counts as the minimum",
       {Key(BTN_TOOL_PEN, 1), Abs(ABS_X, 5), Syn()},
       Pen{true, 0, 0, 2000, 0, false, 0, -57}},
      {"the pen leaves", {Key(BTN_TOOL_PEN, 0), Syn()}, Pen{false, 0, 0, 2000, 0, false, 0, 0}},
      {"an airbrush is a pen", {Key(BTN_TOOL_AIRBRUSH, 1), Syn()}, Pen{true, 0, 0, 2000, 0, false, 0, -57}},
      {"and leaves as one", {Key(BTN_TOOL_AIRBRUSH, 0), Syn()}, Pen{false, 0, 0, 2000, 0, false, 0, 0}},
  };
  // Created once, outside the loop, because pen state has to carry over from frame to frame,
  // including the BTN_STYLUS release that its own row leaves pending.
  Translation translation = Tablet();
  Translation::Output out;
  for (const PenFrame& f : frames) {
    // Feed appends, so without this the size check would count the reports of earlier frames as
    // well.
    out.Clear();
    for (const EvdevEvent& e : f.events) translation.Feed(Node::Pen, e, out);
    if (!f.expected) {
      EXPECT_EQ(out.Size(), 0u) << f.what;
      continue;
    }
    // This must stop the test on a mismatch, since Bytes indexes out up to this size without
    // checking it.
    ASSERT_EQ(out.Size(), Translation::kPenBytes - 1) << f.what;
    const Pen got = PenOf(Bytes(out, 0, &Translation::PenCookie, Translation::kPenBytes));
    EXPECT_EQ(got, *f.expected) << f.what << ": near " << got.near << " buttons " << got.buttons << " x " << got.x
                                << " y " << got.y << " pressure " << got.pressure << " eraser " << got.eraser
                                << " tilt " << got.tiltX << "," << got.tiltY;
  }
}

struct PadFrame {
  const char* what;
  std::vector<EvdevEvent> events;
  std::optional<Pad> expected;
};

TEST(KernelTabletTranslation, PadFramesBecomeBoardReports) {
  // A button's bit is its index in the pad's list, so BTN_1 gives 0b10 and BTN_3 adds 0b1000. A
  // raw ring value of 0 means no finger and is reported as 0; other values go up by one, 35 to 36.
  // The strip sends one bit per position, reported counting from 1: 8 is bit 3, so 4, and 4096 is
  // bit 12, so 13. A lost frame yields no report, yet its BTN_0 press is kept, which is why the
  // resynchronised state is 0b101 and not 0b100.
  const PadFrame frames[] = {
      {"second button down", {Key(BTN_1, 1), Syn()}, Pad{0b10, 0, 0}},
      {"fourth too; a key the pad does not list is ignored", {Key(BTN_3, 1), Key(BTN_9, 1), Syn()}, Pad{0b1010, 0, 0}},
      {"buttons up, a finger on the ring", {Key(BTN_1, 0), Key(BTN_3, 0), Abs(ABS_WHEEL, 35), Syn()}, Pad{0, 0, 36}},
      {"the ring's first position", {Abs(ABS_WHEEL, 1), Syn()}, Pad{0, 0, 2}},
      {"the finger leaves the ring", {Abs(ABS_WHEEL, 0), Syn()}, Pad{0, 0, 0}},
      {"a finger on the strip: one bit per position", {Abs(ABS_RX, 8), Syn()}, Pad{0, 4, 0}},
      {"the strip's last position", {Abs(ABS_RX, 4096), Syn()}, Pad{0, 13, 0}},
      {"events lost: nothing until the next frame", {Key(BTN_0, 1), Dropped(), Abs(ABS_RX, 1), Syn()}, std::nullopt},
      {"the resynchronised state", {Abs(ABS_RX, 0), Key(BTN_2, 1), Syn()}, Pad{0b101, 0, 0}},
  };
  Translation translation = Tablet();
  Translation::Output out;
  for (const PadFrame& f : frames) {
    out.Clear();
    for (const EvdevEvent& e : f.events) translation.Feed(Node::Pad, e, out);
    if (!f.expected) {
      EXPECT_EQ(out.Size(), 0u) << f.what;
      continue;
    }
    ASSERT_EQ(out.Size(), Translation::kBoardBytes - 1) << f.what;
    const std::vector<uint8_t> b = Bytes(out, 0, &Translation::BoardCookie, Translation::kBoardBytes);
    EXPECT_EQ(b[3], 0) << f.what << ": no soft button";
    const Pad got = PadOf(b);
    EXPECT_EQ(got, *f.expected) << f.what << ": buttons " << got.buttons << " strip " << got.strip << " ring "
                                << got.ring;
  }
}

// With no pressure axis, tip contact alone has to give full pressure, 1023. The tilt event is for
// an axis this pen lacks, so both tilts stay 0.
TEST(KernelTabletTranslation, PenWithoutPressureOrTiltPressesFullyWithTheTip) {
  Translation::PenAxes pen;
  pen.x = Axis(0, 1000);
  pen.y = Axis(0, 1000);
  Translation translation(pen, {});
  Translation::Output out;
  for (const EvdevEvent& e : {Key(BTN_TOOL_PEN, 1), Key(BTN_TOUCH, 1), Abs(ABS_TILT_X, 30), Syn()})
    translation.Feed(Node::Pen, e, out);
  ASSERT_EQ(out.Size(), Translation::kPenBytes - 1);
  const Pen got = PenOf(Bytes(out, 0, &Translation::PenCookie, Translation::kPenBytes));
  EXPECT_EQ(got, (Pen{true, 1, 0, 0, 1023, false, 0, 0}));
}

TEST(KernelTabletTranslation, ReportsThatDoNotFitAreDroppedWhole) {
  Translation translation = Tablet();
  Translation::Output out;
  // Neither Feed's output is cleared in this loop, so pen and pad reports pile up in one Output.
  for (int i = 0; i < 100; ++i) {
    translation.Feed(Node::Pen, Syn(), out);
    translation.Feed(Node::Pad, Syn(), out);
  }
  EXPECT_LE(out.Size(), Translation::Output::kCapacity);
  // Whole reports only: every pen report starts at position 1.
  for (size_t i = 0; i < out.Size();) {
    // The cookie at a report's start tells its kind and so its length. If a report had been cut
    // short, the step would pass the end of out or land on a cookie that is not a position 1, and
    // one of the two assertions would fail.
    const bool pen = out[i].cookie == Translation::PenCookie(1);
    ASSERT_TRUE(pen || out[i].cookie == Translation::BoardCookie(1));
    i += pen ? Translation::kPenBytes - 1 : Translation::kBoardBytes - 1;
    ASSERT_LE(i, out.Size());
  }
}

TEST(KernelTabletTranslation, ElementsGiveEveryPositionItsCookieAndReportID) {
  const std::vector<HidElement> tree = Translation::Elements();
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].usagePage, 0x0Du);
  ASSERT_EQ(tree[0].children.size(), 2u);
  struct Expect {
    uint8_t reportID;
    size_t bytes;
    uint32_t (*cookie)(size_t);
  };
  // The order has to match the children of the top element: the pen collection first, then the
  // board's.
  const Expect expects[] = {{Translation::kPenReportID, Translation::kPenBytes, &Translation::PenCookie},
                            {Translation::kBoardReportID, Translation::kBoardBytes, &Translation::BoardCookie}};
  for (size_t c = 0; c < 2; ++c) {
    const HidElement& collection = tree[0].children[c];
    EXPECT_EQ(collection.usage, 0xEEu);
    ASSERT_EQ(collection.children.size(), expects[c].bytes);
    // Child k of a collection stands for byte position k. Position 0 has no cookie, which matches
    // Bytes starting at 1.
    EXPECT_FALSE(collection.children[0].hasCookie);
    for (size_t k = 1; k < expects[c].bytes; ++k) {
      EXPECT_EQ(collection.children[k].cookie, expects[c].cookie(k));
      EXPECT_EQ(collection.children[k].reportID, expects[c].reportID);
    }
  }
}

}  // namespace
