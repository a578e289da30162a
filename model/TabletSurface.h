#pragma once

#include <cstdint>
#include <string_view>

#include "CGSizeF.h"
#include "MyRect.h"

// The tablet surface as the user holds it, shared by the agent's mapper and the settings
// window's area editor so that both turn and cut the surface the same way.
enum class TabletDirection { Deg0, Deg90, Deg180, Deg270 };

// "Direction-90", "Direction-180" and "Direction-270"; any other string lies unturned.
TabletDirection ParseTabletDirection(std::string_view direction);

// A rectangle of tablet coordinates in the turned surface's coordinates. For a quarter turn
// the surface is size.height wide and size.width high.
CGRectF TurnTabletRect(TabletDirection direction, CGSizeF size, CGRectF rect);

// The surface left after the switched-on edge strips (mask bits: 1 left, 2 right, 4 top,
// 8 bottom), in tablet coordinates; an empty extent is 0, never negative. A strip edge that is
// not a finite number is read as the surface's own edge.
CGRectF TabletUseRegion(CGSizeF size, int32_t mask, CGRectF leftSide, CGRectF rightSide, CGRectF topSide,
                        CGRectF bottomSide);
