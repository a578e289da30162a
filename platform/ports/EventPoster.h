#pragma once

#include <array>
#include <cstdint>

// Type and subtype numbers of the low-level event system.
namespace nx {
enum Type : uint32_t {
  kLeftMouseDown = 1,
  kLeftMouseUp = 2,
  kRightMouseDown = 3,
  kRightMouseUp = 4,
  kMouseMoved = 5,
  kLeftMouseDragged = 6,
  kRightMouseDragged = 7,
  kFlagsChanged = 12,
  kSystemDefined = 14,
  kScrollWheel = 22,
  kTabletProximity = 24,
  kOtherMouseDown = 25,
  kOtherMouseUp = 26,
};
enum Subtype : int16_t { kSubtypeMouse = 0, kSubtypeTabletPoint = 1, kSubtypeTabletProximity = 2 };
}  // namespace nx

// One low-level input event as the receiving system must see it.
struct PostedEvent {
  uint32_t type = 0;  // 1..7 buttons/moves, 12 flags changed, 14 system defined, 22 scroll, 24 proximity, 25/26 other button
  int16_t subtype = 0;  // 0 mouse, 1 tablet point, 2 tablet proximity
  int32_t x = 0, y = 0;  // location
  int32_t dx = 0, dy = 0;
  int32_t buttonNumber = 0;
  int16_t scroll[2] = {0, 0};  // vertical (positive up), horizontal (positive left)
  std::array<uint8_t, 32> tablet{};  // tablet point or proximity record
  int16_t systemSubtype = 0;  // type 14: sub-type (8 auxiliary control buttons)
  std::array<int32_t, 4> data{};  // type 14: data words
  uint32_t flags = 0;  // event flags (modifier mask for flags changed)
  uint32_t options = 0;  // 1 sets global modifier flags, 2 moves the cursor
};

// The low-level event service. Connect() may fail (no connection): callers keep their
// bookkeeping and post nothing.
class EventPoster {
 public:
  virtual ~EventPoster() = default;
  virtual bool Connect() = 0;
  virtual void Disconnect() = 0;
  virtual void Post(const PostedEvent& event) = 0;
  // The current pointer position in global screen coordinates.
  virtual void CurrentPoint(float& x, float& y) const = 0;
};
