#pragma once

#include <linux/input-event-codes.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "UsbHost.h"

// One input event of a kernel evdev node.
struct EvdevEvent {
  uint16_t type = 0;
  uint16_t code = 0;
  int32_t value = 0;
};

// Turns the evdev frames of a kernel-driven tablet (its pen node and its pad node) into the
// (cookie, value) pairs of a fixed element layout whose reports the agent's decoders read:
// a pen report (documents with RawDataType 2), a board report (RawDataType 0) and a
// tablet-mouse report (RawDataType 1) for the puck or lens cursor on the pen node.
//
// Pen report (pencil, brush and airbrush count as the pen), one byte per position:
//   1      bit 7 in proximity; bits 0-3 tip, first, second and third barrel button
//   2-4    x from the axis minimum, 24 bits little-endian; 6-8 y likewise
//   10-11  pressure scaled to 0-1023 (10 bits); bit 7 of 11: the eraser end is near
//   12-13  tilt x and y in whole degrees, signed
// Board report: 1-2 the pad's buttons 1-16 as bits, 3 no soft button, 4-7 the touch
// channels: strip 1, strip 2, ring 1, ring 2, each a position from 1 up, 0 untouched.
// Tablet-mouse report:
//   1      bit 7 in proximity; bits 0-6 buttons 1-7: left, middle, right, side, extra,
//          forward, back (the order of the shipped tablet-mouse documents)
//   2-4    x as the pen's; 5-7 y likewise
//   8      vertical wheel: 1 one step up, -1 one step down, 0 at rest
//   9      horizontal wheel steps, signed, positive to the left
//
// A frame ends with SYN_REPORT and yields one whole report of its node, changed or not; on the
// pen node, that of the tool in proximity (the pen's while neither is), and a report of the
// tool that left when the tool changed. After SYN_DROPPED, events up to the next SYN_REPORT
// are discarded (the reader resynchronises the state and feeds it as the next frame).
// Translating never allocates.
//
// The agent decodes all reports of one kind that reach it together once, with the latest
// bytes, and acts on a wheel only when its byte changed. So each wheel step is a report of
// its own followed by one at rest, and the output marks cuts: the values before a cut are to
// be decoded before those after it.
class KernelTabletTranslation {
 public:
  enum class Node : uint8_t { Pen, Pad };

  struct AxisRange {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t resolution = 0;  // units per millimetre, or per radian for angles; 0 unknown
    bool present = false;
  };
  struct PenAxes {
    AxisRange x, y, pressure, tiltX, tiltY;
  };
  static constexpr size_t kPadButtons = 16;
  struct PadControls {
    // Evdev key codes of the pad's buttons, in button order (button 1 first).
    std::array<uint16_t, kPadButtons> buttons{};
    size_t buttonCount = 0;
    AxisRange strip1, strip2, ring1, ring2;
  };

  static constexpr uint8_t kPenReportID = KernelTabletFacts::kPenReportID;
  static constexpr uint8_t kBoardReportID = KernelTabletFacts::kBoardReportID;
  static constexpr uint8_t kTMouseReportID = KernelTabletFacts::kTMouseReportID;
  static constexpr size_t kPenBytes = 14;
  static constexpr size_t kBoardBytes = 8;
  static constexpr size_t kTMouseBytes = 10;
  static constexpr size_t kCookies = kPenBytes + kBoardBytes + kTMouseBytes;
  static constexpr int32_t kPressureMaximum = 1023;
  static constexpr size_t kTMouseButtons = KernelTabletFacts::kMaxTMouseButtons;
  // Vertical wheel steps of one frame beyond these are dropped.
  static constexpr int32_t kMaxWheelSteps = 4;
  static uint32_t PenCookie(size_t position) { return static_cast<uint32_t>(position); }
  static uint32_t BoardCookie(size_t position) { return static_cast<uint32_t>(kPenBytes + position); }
  static uint32_t TMouseCookie(size_t position) { return static_cast<uint32_t>(kPenBytes + kBoardBytes + position); }
  // The evdev key codes of the tablet mouse's buttons, button 1 first.
  static constexpr uint16_t kTMouseButtonCodes[kTMouseButtons] = {BTN_LEFT,  BTN_MIDDLE,  BTN_RIGHT, BTN_SIDE,
                                                                  BTN_EXTRA, BTN_FORWARD, BTN_BACK};
  // The element tree of the layout: a digitizer page holding one collection per report, each
  // with one element per byte position (position 0, the report ID, has no cookie).
  static std::vector<HidElement> Elements();

  // A fixed-size list of values: the reports of the frames fed since the last Clear.
  class Output {
   public:
    static constexpr size_t kCapacity = 4 * kCookies + 2 * kMaxWheelSteps * kTMouseBytes;
    static constexpr size_t kMaxCuts = 4 + 4 * kMaxWheelSteps;
    void Clear() { size_ = cuts_ = 0; }
    size_t Size() const { return size_; }
    bool Full(size_t more) const { return size_ + more > kCapacity; }
    const HidValue& operator[](size_t i) const { return values_[i]; }
    const HidValue* begin() const { return values_.data(); }
    const HidValue* end() const { return values_.data() + size_; }
    void Add(const HidValue& value) {
      if (size_ < kCapacity) values_[size_++] = value;
    }
    // Marks that the values so far, and those of earlier outputs, are to be decoded before
    // any that follow.
    void Cut() {
      if (cuts_ < kMaxCuts && (cuts_ == 0 || cut_[cuts_ - 1] != size_)) cut_[cuts_++] = size_;
    }
    size_t CutCount() const { return cuts_; }
    // The number of values before the cut.
    size_t CutAt(size_t i) const { return cut_[i]; }

   private:
    std::array<HidValue, kCapacity> values_{};
    std::array<size_t, kMaxCuts> cut_{};
    size_t size_ = 0;
    size_t cuts_ = 0;
  };

  KernelTabletTranslation(const PenAxes& pen, const PadControls& pad) : penAxes_(pen), pad_(pad) {}

  // Appends the report of the node when the event ends a frame; a report that does not fit
  // in out is dropped whole.
  void Feed(Node node, const EvdevEvent& event, Output& out);

 private:
  struct PenState {
    int32_t x = 0, y = 0, pressure = 0, tiltX = 0, tiltY = 0;
    uint16_t tool = 0;  // BTN_TOOL_PEN, BTN_TOOL_RUBBER or 0
    uint8_t buttons = 0;
    bool dropped = false;
  };
  // The puck or lens cursor: it shares the pen's position, as it shares its node.
  struct TMouseState {
    uint16_t tool = 0;  // BTN_TOOL_MOUSE, BTN_TOOL_LENS or 0
    uint8_t buttons = 0;
    int32_t vertical = 0, horizontal = 0;  // wheel steps of the frame
    // An absolute wheel steps by its changes; its first value after a gap is the reference.
    int32_t wheelValue = 0, throttleValue = 0;
    bool wheelKnown = false, throttleKnown = false;
  };
  struct PadState {
    uint16_t buttons = 0;
    std::array<int32_t, 4> channels{};
    bool dropped = false;
  };

  void PenEvent(const EvdevEvent& event, Output& out);
  void PadEvent(const EvdevEvent& event, Output& out);
  void EmitPen(Output& out);
  void EmitPad(Output& out) const;
  void EmitTMouse(Output& out, int32_t vertical, int32_t horizontal);
  void EndPenFrame(Output& out);
  void ToolKey(uint16_t code, bool down);

  PenAxes penAxes_;
  PadControls pad_;
  PenState pen_;
  PadState padState_;
  TMouseState mouse_;
  // Whether the last report of each tool said it was near.
  bool penShown_ = false;
  bool mouseShown_ = false;
};
