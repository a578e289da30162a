#pragma once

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
// a pen report (documents with RawDataType 2) and a board report (RawDataType 0).
//
// Pen report (pencil, brush and airbrush count as the pen), one byte per position:
//   1      bit 7 in proximity; bits 0-3 tip, first, second and third barrel button
//   2-4    x from the axis minimum, 24 bits little-endian; 6-8 y likewise
//   10-11  pressure scaled to 0-1023 (10 bits); bit 7 of 11: the eraser end is near
//   12-13  tilt x and y in whole degrees, signed
// Board report: 1-2 the pad's buttons 1-16 as bits, 3 no soft button, 4-7 the touch
// channels: strip 1, strip 2, ring 1, ring 2, each a position from 1 up, 0 untouched.
//
// A frame ends with SYN_REPORT and yields one whole report of its node, changed or not. After
// SYN_DROPPED, events up to the next SYN_REPORT are discarded (the reader resynchronises the
// state and feeds it as the next frame). Translating never allocates.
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
  static constexpr size_t kPenBytes = 14;
  static constexpr size_t kBoardBytes = 8;
  static constexpr int32_t kPressureMaximum = 1023;
  static uint32_t PenCookie(size_t position) { return static_cast<uint32_t>(position); }
  static uint32_t BoardCookie(size_t position) { return static_cast<uint32_t>(kPenBytes + position); }
  // The element tree of the layout: a digitizer page holding one collection per report, each
  // with one element per byte position (position 0, the report ID, has no cookie).
  static std::vector<HidElement> Elements();

  // A fixed-size list of values: the reports of the frames fed since the last Clear.
  class Output {
   public:
    static constexpr size_t kCapacity = 4 * (kPenBytes + kBoardBytes);
    void Clear() { size_ = 0; }
    size_t Size() const { return size_; }
    bool Full(size_t more) const { return size_ + more > kCapacity; }
    const HidValue& operator[](size_t i) const { return values_[i]; }
    const HidValue* begin() const { return values_.data(); }
    const HidValue* end() const { return values_.data() + size_; }
    void Add(const HidValue& value) {
      if (size_ < kCapacity) values_[size_++] = value;
    }

   private:
    std::array<HidValue, kCapacity> values_{};
    size_t size_ = 0;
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
  struct PadState {
    uint16_t buttons = 0;
    std::array<int32_t, 4> channels{};
    bool dropped = false;
  };

  void PenEvent(const EvdevEvent& event, Output& out);
  void PadEvent(const EvdevEvent& event, Output& out);
  void EmitPen(Output& out) const;
  void EmitPad(Output& out) const;

  PenAxes penAxes_;
  PadControls pad_;
  PenState pen_;
  PadState padState_;
};
