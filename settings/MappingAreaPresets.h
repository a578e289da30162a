#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "CGSizeF.h"
#include "MyRect.h"

// The tablet rectangle presets of the mapping tab: the largest centred rectangle of a fixed
// proportion inside the usable surface of size `use`, relative to the surface's origin. A
// surface or proportion without area gives the whole surface.
CGRectF TabletAutoRegion(CGSizeF use, CGSizeF desktop);
CGRectF Tablet4r3Region(CGSizeF use);
CGRectF Tablet16r9Region(CGSizeF use);

// The screen area pop-up item for a stored mode and monitor index: 0 the whole desktop,
// 1 a custom rectangle, 2 + i monitor i; -1 for no or an unknown mode. `monitorCount` is empty
// when there is no screen editor to count the monitors.
int GetScreenAreaIndex(const std::optional<std::string>& mode, int32_t monitorIndex,
                       std::optional<size_t> monitorCount);

// Where the "Part" area starts: the stored rectangle, or the whole area when the stored one
// has no width or no height (nothing to grab otherwise).
CGRectF PartAreaStart(CGRectF stored, CGRectF whole);

// The area pop-ups' items and the stored modes, both ways. Screen: 0 "AreaFull", 1 "AreaPart",
// 2 + i "AreaMonitor" with monitor i (the way back is GetScreenAreaIndex). Tablet: 0 "AreaFull",
// 1 "AreaPart"; any other stored mode reads as the whole surface.
inline constexpr int kWholeAreaItem = 0;
inline constexpr int kPartAreaItem = 1;
inline constexpr int kFirstMonitorItem = 2;
struct ScreenAreaChoice {
  std::string mode;
  std::optional<int32_t> monitor;  // only for "AreaMonitor"
  bool operator==(const ScreenAreaChoice&) const = default;
};
// nullopt for no item (-1).
std::optional<ScreenAreaChoice> ScreenAreaOfItem(int item);
std::string TabletAreaModeOfItem(int item);
int TabletAreaItemOfMode(std::string_view mode);
