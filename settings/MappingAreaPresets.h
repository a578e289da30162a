#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
