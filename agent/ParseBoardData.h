#pragma once

#include <cstdint>
#include <string_view>

class CTabletDevice;

// The board stage: hard buttons, soft buttons, touch strips and sliders, each change handed
// to the dispatcher with the function the active profile binds to it.
void ParseBoardData(CTabletDevice* device);
// The soft button under a tablet point (on a modulated board, only inside a switched-on
// edge strip), or -1.
int GetModulateTouchScrollIndex(float x, float y, CTabletDevice* device);
// One slider step on channel 0..3: 1 or -1 once the finger has moved more than threshold
// from the channel's reference in ScrollValueStatus (which then moves along), else 0.
// Rotations by 180 and 270 degrees reverse the sign.
int32_t ParserSliderScrollValue(int32_t value, int32_t channel, int32_t threshold, std::string_view direction);
