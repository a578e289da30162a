#pragma once

class CTabletDevice;

// The board stage: hard buttons, soft buttons, touch strips and sliders.
void ParseBoardData(CTabletDevice* device);
// The modulated soft button under a tablet point, or -1.
int GetModulateTouchScrollIndex(float x, float y, CTabletDevice* device);
