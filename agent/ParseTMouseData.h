#pragma once

class CTabletDevice;

// The tablet-mouse stage: pointer motion, buttons and both wheels.
void ParseTMouseData(CTabletDevice* device);
