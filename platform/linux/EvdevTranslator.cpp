#include "EvdevTranslator.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EvdevKeyForVirtualKey.h"
#include "TabletRecords.h"

using namespace nx;

namespace {

constexpr int16_t kAuxControlButtons = 8;
constexpr int16_t kEjectKey = 10;
constexpr uint32_t kAuxKeyDown = 0x0A;

constexpr uint8_t kPointerEraser = 3;

using Device = EvdevTranslator::Device;

struct Modifier {
  uint32_t flag;
  uint16_t key;
};

constexpr Modifier kModifiers[] = {
    {0x20000, KEY_LEFTSHIFT},
    {0x40000, KEY_LEFTCTRL},
    {0x80000, KEY_LEFTALT},
    {0x100000, KEY_LEFTMETA},
};

// Mouse buttons 0-7 in the platform's numbering (0 left, 1 right, 2 middle).
constexpr uint16_t kMouseButtons[] = {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE,
                                      BTN_EXTRA, BTN_FORWARD, BTN_BACK, BTN_TASK};
// The pen's own buttons for mouse buttons 0-2: tip, lower and upper side button.
constexpr uint16_t kPenButtons[] = {BTN_TOUCH, BTN_STYLUS2, BTN_STYLUS};
constexpr int kPenButtonCount = 3;

template <typename Record>
Record RecordOf(const PostedEvent& event) {
  Record record;
  std::memcpy(&record, event.tablet.data(), sizeof record);
  return record;
}

}  // namespace

EvdevTranslator::Range EvdevTranslator::RangeOf(const CGRectF& desktop) {
  Range r;
  const auto whole = [](float v) { return std::isfinite(v) ? static_cast<int32_t>(std::floor(v)) : 0; };
  r.minX = whole(desktop.x);
  r.minY = whole(desktop.y);
  r.maxX = std::max(r.minX + 1, whole(desktop.x + desktop.width) - 1);
  r.maxY = std::max(r.minY + 1, whole(desktop.y + desktop.height) - 1);
  return r;
}

void EvdevTranslator::Translate(const PostedEvent& event, Output& out) {
  out.Clear();
  switch (event.type) {
    case kLeftMouseDown:
    case kLeftMouseUp:
      Button(event, 0, event.type == kLeftMouseDown, out);
      break;
    case kRightMouseDown:
    case kRightMouseUp:
      Button(event, 1, event.type == kRightMouseDown, out);
      break;
    case kOtherMouseDown:
    case kOtherMouseUp:
      if (event.buttonNumber >= 0 && event.buttonNumber < kButtons)
        Button(event, event.buttonNumber, event.type == kOtherMouseDown, out);
      break;
    case kMouseMoved:
    case kLeftMouseDragged:
    case kRightMouseDragged:
      if (event.subtype == kSubtypeTabletPoint) {
        if (!tool_) ToolIn(BTN_TOOL_PEN, event, out);
        TabletPosition(event, true, out);
        out.Add({Device::Tablet, EV_SYN, SYN_REPORT, 0});
      } else if (event.subtype == kSubtypeTabletProximity) {
        if (!tool_) break;
        TabletPosition(event, false, out);
        out.Add({Device::Tablet, EV_SYN, SYN_REPORT, 0});
      } else if (event.subtype == kSubtypeMouse && (event.dx != 0 || event.dy != 0)) {
        if (event.dx != 0) out.Add({Device::Mouse, EV_REL, REL_X, event.dx});
        if (event.dy != 0) out.Add({Device::Mouse, EV_REL, REL_Y, event.dy});
        out.Add({Device::Mouse, EV_SYN, SYN_REPORT, 0});
      }
      break;
    case kFlagsChanged:
      Modifiers(event.flags, out);
      break;
    case kScrollWheel:
      if (event.scroll[0] == 0 && event.scroll[1] == 0) break;
      if (event.scroll[0] != 0) out.Add({Device::Mouse, EV_REL, REL_WHEEL, event.scroll[0]});
      if (event.scroll[1] != 0) out.Add({Device::Mouse, EV_REL, REL_HWHEEL, -int32_t{event.scroll[1]}});
      out.Add({Device::Mouse, EV_SYN, SYN_REPORT, 0});
      break;
    case kTabletProximity: {
      const auto proximity = RecordOf<NXTabletProximityData>(event);
      const uint16_t tool = proximity.pointerType == kPointerEraser ? BTN_TOOL_RUBBER : BTN_TOOL_PEN;
      if (!proximity.enterProximity) {
        ToolOut(out);
      } else if (tool_ != tool) {
        ToolOut(out);
        ToolIn(tool, event, out);
      }
      break;
    }
    case kSystemDefined:
      SystemDefined(event, out);
      break;
    default:
      break;
  }
}

void EvdevTranslator::Button(const PostedEvent& event, int number, bool down, Output& out) {
  int8_t& held = held_[static_cast<size_t>(number)];
  if (down) {
    if (held != kNotHeld) return;
    if (event.subtype == kSubtypeTabletPoint && number < kPenButtonCount) {
      if (!tool_) ToolIn(BTN_TOOL_PEN, event, out);
      TabletPosition(event, true, out);
      out.Add({Device::Tablet, EV_KEY, kPenButtons[number], 1});
      out.Add({Device::Tablet, EV_SYN, SYN_REPORT, 0});
      held = static_cast<int8_t>(Device::Tablet);
    } else {
      out.Add({Device::Mouse, EV_KEY, kMouseButtons[number], 1});
      out.Add({Device::Mouse, EV_SYN, SYN_REPORT, 0});
      held = static_cast<int8_t>(Device::Mouse);
    }
    return;
  }
  if (held == kNotHeld) return;
  if (held == static_cast<int8_t>(Device::Tablet)) {
    if (event.subtype == kSubtypeTabletPoint) TabletPosition(event, true, out);
    if (number == 0 && event.subtype != kSubtypeTabletPoint) out.Add({Device::Tablet, EV_ABS, ABS_PRESSURE, 0});
    out.Add({Device::Tablet, EV_KEY, kPenButtons[number], 0});
    out.Add({Device::Tablet, EV_SYN, SYN_REPORT, 0});
  } else {
    out.Add({Device::Mouse, EV_KEY, kMouseButtons[number], 0});
    out.Add({Device::Mouse, EV_SYN, SYN_REPORT, 0});
  }
  held = kNotHeld;
}

int32_t EvdevTranslator::OnAxis(int32_t value, int32_t desktopMin, int32_t desktopMax, int32_t axisMin,
                                int32_t axisMax) {
  const int64_t on = std::clamp(value, desktopMin, desktopMax);
  if (desktopMin == axisMin && desktopMax == axisMax) return static_cast<int32_t>(on);
  const int64_t span = int64_t{desktopMax} - desktopMin;
  return static_cast<int32_t>(axisMin + ((on - desktopMin) * (int64_t{axisMax} - axisMin) + span / 2) / span);
}

void EvdevTranslator::TabletPosition(const PostedEvent& event, bool withPressure, Output& out) {
  out.Add({Device::Tablet, EV_ABS, ABS_X, OnAxis(event.x, desktop_.minX, desktop_.maxX, range_.minX, range_.maxX)});
  out.Add({Device::Tablet, EV_ABS, ABS_Y, OnAxis(event.y, desktop_.minY, desktop_.maxY, range_.minY, range_.maxY)});
  if (!withPressure) return;
  const auto point = RecordOf<NXTabletPointData>(event);
  out.Add({Device::Tablet, EV_ABS, ABS_PRESSURE, point.pressure});
  // Like the kernel's own nodes, tilt goes out only when it changed.
  const int32_t tiltX = DegreesOfTilt(point.tilt.x);
  const int32_t tiltY = DegreesOfTilt(point.tilt.y);
  if (tiltX != tiltX_) out.Add({Device::Tablet, EV_ABS, ABS_TILT_X, tiltX});
  if (tiltY != tiltY_) out.Add({Device::Tablet, EV_ABS, ABS_TILT_Y, tiltY});
  tiltX_ = tiltX;
  tiltY_ = tiltY;
}

void EvdevTranslator::ToolIn(uint16_t tool, const PostedEvent& event, Output& out) {
  TabletPosition(event, false, out);
  out.Add({Device::Tablet, EV_KEY, tool, 1});
  out.Add({Device::Tablet, EV_SYN, SYN_REPORT, 0});
  tool_ = tool;
}

void EvdevTranslator::ToolOut(Output& out) {
  if (!tool_) return;
  for (int i = 0; i < kPenButtonCount; ++i) {
    if (held_[static_cast<size_t>(i)] != static_cast<int8_t>(Device::Tablet)) continue;
    out.Add({Device::Tablet, EV_KEY, kPenButtons[i], 0});
    held_[static_cast<size_t>(i)] = kNotHeld;
  }
  out.Add({Device::Tablet, EV_ABS, ABS_PRESSURE, 0});
  out.Add({Device::Tablet, EV_KEY, tool_, 0});
  out.Add({Device::Tablet, EV_SYN, SYN_REPORT, 0});
  tool_ = 0;
}

void EvdevTranslator::Modifiers(uint32_t flags, Output& out) {
  bool any = false;
  for (const Modifier& m : kModifiers) {
    const bool was = (modifiers_ & m.flag) != 0;
    const bool now = (flags & m.flag) != 0;
    if (was == now) continue;
    out.Add({Device::Keyboard, EV_KEY, m.key, now ? 1 : 0});
    any = true;
  }
  if (any) out.Add({Device::Keyboard, EV_SYN, SYN_REPORT, 0});
  modifiers_ = 0;
  for (const Modifier& m : kModifiers) modifiers_ |= flags & m.flag;
}

// The platform never sends these keys up: each down is a whole press here, or the key
// would stay held and repeat.
void EvdevTranslator::SystemDefined(const PostedEvent& event, Output& out) {
  if (event.systemSubtype == kEjectKey) {
    KeyPress(KEY_EJECTCD, out);
  } else if (event.systemSubtype == kAuxControlButtons) {
    const uint32_t word = static_cast<uint32_t>(event.data[0]);
    if (((word >> 8) & 0xFF) != kAuxKeyDown) return;
    if (uint16_t key = EvdevKeyForAuxKey(word >> 16)) KeyPress(key, out);
  }
}

void EvdevTranslator::KeyPress(uint16_t key, Output& out) {
  out.Add({Device::Keyboard, EV_KEY, key, 1});
  out.Add({Device::Keyboard, EV_SYN, SYN_REPORT, 0});
  out.Add({Device::Keyboard, EV_KEY, key, 0});
  out.Add({Device::Keyboard, EV_SYN, SYN_REPORT, 0});
}

void EvdevTranslator::ReleaseAll(Output& out) {
  out.Clear();
  ToolOut(out);
  bool mouse = false;
  for (int i = 0; i < kButtons; ++i) {
    if (held_[static_cast<size_t>(i)] != static_cast<int8_t>(Device::Mouse)) continue;
    out.Add({Device::Mouse, EV_KEY, kMouseButtons[i], 0});
    held_[static_cast<size_t>(i)] = kNotHeld;
    mouse = true;
  }
  if (mouse) out.Add({Device::Mouse, EV_SYN, SYN_REPORT, 0});
  Modifiers(0, out);
}
