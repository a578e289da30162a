#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "EventPoster.h"
#include "MyRect.h"

// Turns posted low-level events into the input events of three virtual devices: a pen
// tablet (absolute position over the desktop, pressure, pen and eraser tools, tip and two
// side buttons), a mouse (eight buttons, relative motion, two wheels) and a keyboard
// (modifiers and auxiliary keys). Pure: the only state is what is held down.
//
//   moves (5, 6, 7), subtype 1   tablet: position and pressure of the tablet point record
//                                and its tilt in degrees when that changed
//   moves, subtype 0             mouse: dx, dy
//   moves, subtype 2             tablet position while a tool is near
//   buttons (1-4, 25, 26)        subtype 1, buttons 0-2: tablet tip, side button 2, side
//                                button 1; otherwise mouse BTN_LEFT + button number. The
//                                up goes to the device that took the down.
//   flags changed (12)           Shift, Control, Option, Command as left-hand modifier keys
//   scroll (22)                  wheel (positive = up) and horizontal wheel (positive = left,
//                                so it goes out negated)
//   proximity (24)               the pen or the eraser tool comes near or leaves
//   system defined (14)          sub-type 8: auxiliary key down as one key press and
//                                release; sub-type 10: eject
//
// Each device's group ends with its sync event. A tablet event while no tool is near
// brings the pen near first, since nothing downstream takes tablet input without a tool.
class EvdevTranslator {
 public:
  enum class Device : uint8_t { Tablet, Mouse, Keyboard };

  struct Event {
    Device device = Device::Tablet;
    uint16_t type = 0;
    uint16_t code = 0;
    int32_t value = 0;
    bool operator==(const Event&) const = default;
  };

  // A fixed-size list: translating never allocates. Events past the capacity are dropped.
  class Output {
   public:
    static constexpr size_t kCapacity = 48;
    void Clear() { size_ = 0; }
    void Add(const Event& event) {
      if (size_ < kCapacity) events_[size_++] = event;
    }
    size_t Size() const { return size_; }
    const Event& operator[](size_t i) const { return events_[i]; }
    const Event* begin() const { return events_.data(); }
    const Event* end() const { return events_.data() + size_; }

   private:
    std::array<Event, kCapacity> events_{};
    size_t size_ = 0;
  };

  // The tablet's axis ranges in global screen coordinates (inclusive).
  struct Range {
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  };
  static Range RangeOf(const CGRectF& desktop);

  explicit EvdevTranslator(Range range) : range_(range), desktop_(range) {}
  const Range& AxisRange() const { return range_; }
  // The desktop now, when it is no longer the one the axes were made for: a virtual device's
  // axis ranges cannot change, and the desktop maps them onto its whole area, so positions
  // on the new desktop go out scaled into the old ranges.
  void SetDesktop(const CGRectF& desktop) { desktop_ = RangeOf(desktop); }

  // Clears out and fills it with what the event means.
  void Translate(const PostedEvent& event, Output& out);
  // Lets go of every button, modifier and tool still held.
  void ReleaseAll(Output& out);

 private:
  static constexpr int kButtons = 8;
  static constexpr int8_t kNotHeld = -1;

  void Button(const PostedEvent& event, int number, bool down, Output& out);
  void TabletPosition(const PostedEvent& event, bool withPressure, Output& out);
  static int32_t OnAxis(int32_t value, int32_t desktopMin, int32_t desktopMax, int32_t axisMin, int32_t axisMax);
  void ToolIn(uint16_t tool, const PostedEvent& event, Output& out);
  void ToolOut(Output& out);
  void Modifiers(uint32_t flags, Output& out);
  void SystemDefined(const PostedEvent& event, Output& out);
  void KeyPress(uint16_t key, Output& out);

  Range range_;
  Range desktop_;
  std::array<int8_t, kButtons> held_{kNotHeld, kNotHeld, kNotHeld, kNotHeld,
                                     kNotHeld, kNotHeld, kNotHeld, kNotHeld};
  uint32_t modifiers_ = 0;
  uint16_t tool_ = 0;  // BTN_TOOL_PEN or BTN_TOOL_RUBBER while near, else 0
  int32_t tiltX_ = 0;  // degrees last sent
  int32_t tiltY_ = 0;
};
