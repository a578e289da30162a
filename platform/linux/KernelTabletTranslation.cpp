#include "KernelTabletTranslation.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t kDigitizerPage = 0x0D;
constexpr uint32_t kVendorCollection = 0xEE;
constexpr int32_t kMaxCoordinate = 0xFFFFFF;
constexpr int32_t kMaxChannel = 255;

// The pen's tip and barrel buttons, in the bit order of the pen report.
constexpr uint16_t kPenButtons[] = {BTN_TOUCH, BTN_STYLUS, BTN_STYLUS2, BTN_STYLUS3};

bool IsTMouseTool(uint16_t code) { return code == BTN_TOOL_MOUSE || code == BTN_TOOL_LENS; }

// A key of this table goes down or up in bits, bit i for its i-th code.
template <size_t N>
void KeyBit(const uint16_t (&codes)[N], uint16_t code, bool down, uint8_t& bits) {
  for (size_t i = 0; i < N; ++i) {
    if (code != codes[i]) continue;
    const auto bit = static_cast<uint8_t>(1u << i);
    bits = static_cast<uint8_t>(down ? bits | bit : bits & ~bit);
  }
}

// A position of the 24-bit layouts, low byte first.
void Put24(uint8_t* at, int32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
  at[2] = static_cast<uint8_t>(value >> 16);
}

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }
// The way an absolute wheel turned; its values may be any two integers.
int32_t Turn(int32_t from, int32_t to) { return (to > from) - (to < from); }

// Wheel steps are counted in range: a hostile node may send any value, as often as it likes.
void AddSteps(int32_t& steps, int64_t more) {
  steps = static_cast<int32_t>(std::clamp<int64_t>(int64_t{steps} + more, -kMaxCoordinate, kMaxCoordinate));
}

bool IsPenTool(uint16_t code) {
  return code == BTN_TOOL_PEN || code == BTN_TOOL_RUBBER || code == BTN_TOOL_BRUSH || code == BTN_TOOL_PENCIL ||
         code == BTN_TOOL_AIRBRUSH;
}

HidElement Collection(uint8_t reportID, uint32_t firstCookie, size_t bytes) {
  HidElement collection;
  collection.usagePage = kDigitizerPage;
  collection.usage = kVendorCollection;
  collection.hasCookie = false;
  collection.hasReportID = false;
  for (size_t k = 0; k < bytes; ++k) {
    HidElement e;
    e.usagePage = kDigitizerPage;
    e.usage = static_cast<uint32_t>(k);
    e.reportID = reportID;
    e.hasCookie = k != 0;
    e.cookie = k == 0 ? 0 : firstCookie + static_cast<uint32_t>(k);
    collection.children.push_back(e);
  }
  return collection;
}

int64_t Span(const KernelTabletTranslation::AxisRange& r) { return int64_t{r.maximum} - r.minimum; }

int32_t FromMinimum(int32_t value, const KernelTabletTranslation::AxisRange& r) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} - r.minimum, 0, kMaxCoordinate));
}

int32_t Pressure(int32_t value, const KernelTabletTranslation::AxisRange& r) {
  const int64_t span = Span(r);
  if (span <= 0) return value > r.minimum ? KernelTabletTranslation::kPressureMaximum : 0;
  const int64_t v = std::clamp<int64_t>(int64_t{value} - r.minimum, 0, span);
  return static_cast<int32_t>(v * KernelTabletTranslation::kPressureMaximum / span);
}

// Whole degrees: a resolution is units per radian; without one the units are degrees.
int8_t TiltDegrees(int32_t value, const KernelTabletTranslation::AxisRange& r) {
  double degrees = value;
  if (r.resolution > 0) degrees = value * 180.0 / (std::numbers::pi * r.resolution);
  return static_cast<int8_t>(std::clamp(std::lround(degrees), -127L, 127L));
}

// A strip reporting one set bit per position (a range past a byte) gives the bit's number;
// a ring or a small strip its value from the minimum. Positions start at 1; 0 is untouched.
int32_t ChannelPosition(int32_t value, const KernelTabletTranslation::AxisRange& r, bool strip) {
  if (value == 0) return 0;
  if (strip && r.maximum > kMaxChannel) return std::bit_width(static_cast<uint32_t>(value));
  const int64_t span = Span(r);
  int64_t v = std::clamp<int64_t>(int64_t{value} - r.minimum, 0, std::max<int64_t>(span, 0));
  if (span > kMaxChannel - 1) v = v * (kMaxChannel - 1) / span;
  return static_cast<int32_t>(v + 1);
}

}  // namespace

std::vector<HidElement> KernelTabletTranslation::Elements() {
  HidElement page;
  page.usagePage = kDigitizerPage;
  page.usage = 0x01;
  page.hasCookie = false;
  page.hasReportID = false;
  page.children.push_back(Collection(kPenReportID, PenCookie(0), kPenBytes));
  page.children.push_back(Collection(kBoardReportID, BoardCookie(0), kBoardBytes));
  page.children.push_back(Collection(kTMouseReportID, TMouseCookie(0), kTMouseBytes));
  return {page};
}

void KernelTabletTranslation::Feed(Node node, const EvdevEvent& event, Output& out) {
  if (node == Node::Pen)
    PenEvent(event, out);
  else
    PadEvent(event, out);
}

void KernelTabletTranslation::PenEvent(const EvdevEvent& e, Output& out) {
  if (e.type == EV_SYN) {
    if (e.code == SYN_DROPPED) {
      pen_.dropped = true;
      // Relative steps are not resynchronised, and an absolute wheel's next value may be far.
      mouse_.vertical = mouse_.horizontal = 0;
      mouse_.wheelKnown = mouse_.throttleKnown = false;
    } else if (e.code == SYN_REPORT) {
      if (!pen_.dropped) EndPenFrame(out);
      pen_.dropped = false;
    }
    return;
  }
  if (pen_.dropped) return;
  if (e.type == EV_ABS) {
    switch (e.code) {
      case ABS_X:
        pen_.x = e.value;
        break;
      case ABS_Y:
        pen_.y = e.value;
        break;
      case ABS_PRESSURE:
        pen_.pressure = e.value;
        break;
      case ABS_TILT_X:
        pen_.tiltX = e.value;
        break;
      case ABS_TILT_Y:
        pen_.tiltY = e.value;
        break;
      case ABS_WHEEL:
        if (mouse_.wheelKnown) AddSteps(mouse_.vertical, Turn(mouse_.wheelValue, e.value));
        mouse_.wheelValue = e.value;
        mouse_.wheelKnown = true;
        break;
      case ABS_THROTTLE:
        if (mouse_.throttleKnown) AddSteps(mouse_.horizontal, Turn(mouse_.throttleValue, e.value));
        mouse_.throttleValue = e.value;
        mouse_.throttleKnown = true;
        break;
      default:
        break;
    }
  } else if (e.type == EV_REL) {
    if (e.code == REL_WHEEL)
      AddSteps(mouse_.vertical, e.value);
    else if (e.code == REL_HWHEEL)
      AddSteps(mouse_.horizontal, e.value);
  } else if (e.type == EV_KEY) {
    if (IsPenTool(e.code) || IsTMouseTool(e.code)) {
      ToolKey(e.code, e.value != 0);
      return;
    }
    KeyBit(kPenButtons, e.code, e.value != 0, pen_.buttons);
    KeyBit(kTMouseButtonCodes, e.code, e.value != 0, mouse_.buttons);
  }
}

void KernelTabletTranslation::ToolKey(uint16_t code, bool down) {
  // One tool at a time on a node: the one that came last is near, the other is let go (its
  // report says nothing pressed). The keys stay as the node has them: it sends a key again
  // only when it changes.
  if (IsTMouseTool(code)) {
    if (down) {
      pen_.tool = 0;
      if (mouse_.tool == 0) mouse_.wheelKnown = mouse_.throttleKnown = false;
      mouse_.tool = code;
    } else if (mouse_.tool == code) {
      mouse_.tool = 0;
    }
    return;
  }
  // Pencil, brush and airbrush are pens here; only the eraser differs.
  const uint16_t tool = code == BTN_TOOL_RUBBER ? BTN_TOOL_RUBBER : BTN_TOOL_PEN;
  if (down) {
    mouse_.tool = 0;
    pen_.tool = tool;
  } else if (pen_.tool == tool) {
    pen_.tool = 0;
  }
}

void KernelTabletTranslation::EndPenFrame(Output& out) {
  const bool penNear = pen_.tool != 0;
  const bool mouseNear = mouse_.tool != 0;
  // A tablet without a tablet mouse in sight reports its pen every frame, as it always did.
  bool pen = penNear || penShown_ || !(mouseNear || mouseShown_);
  bool mouse = mouseNear || mouseShown_;
  int32_t vertical = mouseNear ? std::clamp(mouse_.vertical, -kMaxWheelSteps, kMaxWheelSteps) : 0;
  int32_t horizontal = mouseNear ? std::clamp(-mouse_.horizontal, -127, 127) : 0;
  mouse_.vertical = mouse_.horizontal = 0;
  // The tool that left is let go first.
  if (pen && !penNear && mouse) {
    EmitPen(out);
    out.Cut();
    pen = false;
  }
  if (mouse && !mouseNear && pen) {
    EmitTMouse(out, 0, 0);
    out.Cut();
    mouse = false;
  }
  if (pen) EmitPen(out);
  if (!mouse) return;
  if (vertical == 0 && horizontal == 0) {
    EmitTMouse(out, 0, 0);
    return;
  }
  // Each step a report of its own, then one at rest.
  for (int32_t step = 0; step < std::max(1, std::abs(vertical)); ++step) {
    out.Cut();
    EmitTMouse(out, Sign(vertical), step == 0 ? horizontal : 0);
    out.Cut();
    EmitTMouse(out, 0, 0);
  }
}

void KernelTabletTranslation::PadEvent(const EvdevEvent& e, Output& out) {
  if (e.type == EV_SYN) {
    if (e.code == SYN_DROPPED) {
      padState_.dropped = true;
    } else if (e.code == SYN_REPORT) {
      if (!padState_.dropped) EmitPad(out);
      padState_.dropped = false;
    }
    return;
  }
  if (padState_.dropped) return;
  if (e.type == EV_KEY) {
    for (size_t i = 0; i < pad_.buttonCount && i < kPadButtons; ++i) {
      if (e.code != pad_.buttons[i]) continue;
      const auto bit = static_cast<uint16_t>(1u << i);
      padState_.buttons = static_cast<uint16_t>(e.value ? padState_.buttons | bit : padState_.buttons & ~bit);
    }
  } else if (e.type == EV_ABS) {
    switch (e.code) {
      case ABS_RX:
        padState_.channels[0] = ChannelPosition(e.value, pad_.strip1, true);
        break;
      case ABS_RY:
        padState_.channels[1] = ChannelPosition(e.value, pad_.strip2, true);
        break;
      case ABS_WHEEL:
        padState_.channels[2] = ChannelPosition(e.value, pad_.ring1, false);
        break;
      case ABS_THROTTLE:
        padState_.channels[3] = ChannelPosition(e.value, pad_.ring2, false);
        break;
      default:
        break;
    }
  }
}

void KernelTabletTranslation::EmitPen(Output& out) {
  const bool near = pen_.tool != 0;
  penShown_ = near;
  if (out.Full(kPenBytes - 1)) return;
  std::array<uint8_t, kPenBytes> b{};
  // Out of proximity nothing is pressed; the position stays where the pen left.
  const uint8_t buttons = near ? pen_.buttons : 0;
  const int32_t x = FromMinimum(pen_.x, penAxes_.x);
  const int32_t y = FromMinimum(pen_.y, penAxes_.y);
  const int32_t pressure = near && penAxes_.pressure.present ? Pressure(pen_.pressure, penAxes_.pressure)
                           : near && (buttons & 1)           ? kPressureMaximum
                                                             : 0;
  b[1] = static_cast<uint8_t>((near ? 0x80 : 0) | (buttons & 0x0F));
  Put24(&b[2], x);
  Put24(&b[6], y);
  b[10] = static_cast<uint8_t>(pressure);
  b[11] = static_cast<uint8_t>(((pressure >> 8) & 3) | (pen_.tool == BTN_TOOL_RUBBER ? 0x80 : 0));
  if (near && penAxes_.tiltX.present) b[12] = static_cast<uint8_t>(TiltDegrees(pen_.tiltX, penAxes_.tiltX));
  if (near && penAxes_.tiltY.present) b[13] = static_cast<uint8_t>(TiltDegrees(pen_.tiltY, penAxes_.tiltY));
  for (size_t k = 1; k < kPenBytes; ++k) out.Add({PenCookie(k), b[k]});
}

void KernelTabletTranslation::EmitPad(Output& out) const {
  if (out.Full(kBoardBytes - 1)) return;
  std::array<uint8_t, kBoardBytes> b{};
  b[1] = static_cast<uint8_t>(padState_.buttons & 0xFF);
  b[2] = static_cast<uint8_t>(padState_.buttons >> 8);
  for (size_t c = 0; c < padState_.channels.size(); ++c)
    b[4 + c] = static_cast<uint8_t>(std::clamp(padState_.channels[c], 0, kMaxChannel));
  for (size_t k = 1; k < kBoardBytes; ++k) out.Add({BoardCookie(k), b[k]});
}

void KernelTabletTranslation::EmitTMouse(Output& out, int32_t vertical, int32_t horizontal) {
  const bool near = mouse_.tool != 0;
  mouseShown_ = near;
  if (out.Full(kTMouseBytes - 1)) return;
  std::array<uint8_t, kTMouseBytes> b{};
  const int32_t x = FromMinimum(pen_.x, penAxes_.x);
  const int32_t y = FromMinimum(pen_.y, penAxes_.y);
  b[1] = static_cast<uint8_t>((near ? 0x80 : 0) | (near ? mouse_.buttons & 0x7F : 0));
  Put24(&b[2], x);
  Put24(&b[5], y);
  b[8] = static_cast<uint8_t>(static_cast<int8_t>(vertical));
  b[9] = static_cast<uint8_t>(static_cast<int8_t>(horizontal));
  for (size_t k = 1; k < kTMouseBytes; ++k) out.Add({TMouseCookie(k), b[k]});
}
