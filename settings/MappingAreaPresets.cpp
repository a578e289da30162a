#include "MappingAreaPresets.h"

#include <cmath>
#include <limits>

namespace {
bool HasArea(CGSizeF size) {
  return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

// Both proportions and the surface are known to have area.
CGRectF Proportion(CGSizeF use, float across, float down) {
  const float w = use.width, h = use.height;
  if (w / across > h / down) {
    const float width = h / down * across;
    return CGRectF{(w - width) / 2, 0, width, h};
  }
  const float height = down * w / across;
  return CGRectF{0, (h - height) / 2, w, height};
}
}  // namespace

CGRectF TabletAutoRegion(CGSizeF use, CGSizeF desktop) {
  if (!HasArea(use)) return CGRectF{0, 0, use.width, use.height};
  if (!HasArea(desktop)) return CGRectF{0, 0, use.width, use.height};
  const float a = use.width / desktop.width;
  const float b = use.height / desktop.height;
  if (a > b) return CGRectF{(use.width - desktop.width * b) / 2, 0, desktop.width * b, use.height};
  return CGRectF{0, (use.height - desktop.height * a) / 2, use.width, desktop.height * a};
}

CGRectF Tablet4r3Region(CGSizeF use) {
  if (!HasArea(use)) return CGRectF{0, 0, use.width, use.height};
  return Proportion(use, 4, 3);
}

CGRectF Tablet16r9Region(CGSizeF use) {
  if (!HasArea(use)) return CGRectF{0, 0, use.width, use.height};
  return Proportion(use, 16, 9);
}

int GetScreenAreaIndex(const std::optional<std::string>& mode, int32_t monitorIndex,
                       std::optional<size_t> monitorCount) {
  if (!mode) return -1;
  if (*mode == "AreaFull") return 0;
  if (*mode == "AreaPart") return 1;
  if (*mode != "AreaMonitor") return -1;
  // A negative index names no monitor: it reads as the first one rather than as another item.
  const int32_t index = monitorIndex < 0 || monitorIndex > std::numeric_limits<int32_t>::max() - 2 ? 0 : monitorIndex;
  if (!monitorCount) return index + 2;
  if (*monitorCount < 2) return 0;
  if (static_cast<size_t>(index) < *monitorCount) return index + 2;
  return 2;
}

CGRectF PartAreaStart(CGRectF stored, CGRectF whole) {
  return stored.width > 0 && stored.height > 0 ? stored : whole;
}

std::optional<ScreenAreaChoice> ScreenAreaOfItem(int item) {
  if (item == kWholeAreaItem) return ScreenAreaChoice{"AreaFull", std::nullopt};
  if (item == kPartAreaItem) return ScreenAreaChoice{"AreaPart", std::nullopt};
  if (item >= kFirstMonitorItem) return ScreenAreaChoice{"AreaMonitor", item - kFirstMonitorItem};
  return std::nullopt;
}

std::string TabletAreaModeOfItem(int item) { return item == kPartAreaItem ? "AreaPart" : "AreaFull"; }

int TabletAreaItemOfMode(std::string_view mode) { return mode == "AreaPart" ? kPartAreaItem : kWholeAreaItem; }
