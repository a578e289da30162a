#include "TabletSurface.h"

#include <algorithm>
#include <cmath>

TabletDirection ParseTabletDirection(std::string_view direction) {
  if (direction == "Direction-90") return TabletDirection::Deg90;
  if (direction == "Direction-180") return TabletDirection::Deg180;
  if (direction == "Direction-270") return TabletDirection::Deg270;
  return TabletDirection::Deg0;
}

CGRectF TurnTabletRect(TabletDirection direction, CGSizeF size, CGRectF rect) {
  switch (direction) {
    case TabletDirection::Deg180:
      return CGRectF{size.width - (rect.x + rect.width), size.height - (rect.y + rect.height), rect.width, rect.height};
    case TabletDirection::Deg90:
      return CGRectF{size.height - (rect.y + rect.height), rect.x, rect.height, rect.width};
    case TabletDirection::Deg270:
      return CGRectF{rect.y, size.width - (rect.x + rect.width), rect.height, rect.width};
    case TabletDirection::Deg0:
      break;
  }
  return rect;
}

namespace {
float EdgeOr(bool on, float edge, float otherwise) { return on && std::isfinite(edge) ? edge : otherwise; }
}  // namespace

CGRectF TabletUseRegion(CGSizeF size, int32_t mask, CGRectF leftSide, CGRectF rightSide, CGRectF topSide,
                        CGRectF bottomSide) {
  const float left = EdgeOr(mask & 1, leftSide.x + leftSide.width, 0);
  const float right = EdgeOr(mask & 2, rightSide.x, size.width);
  const float top = EdgeOr(mask & 4, topSide.y + topSide.height, 0);
  const float bottom = EdgeOr(mask & 8, bottomSide.y, size.height);
  return CGRectF{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}
