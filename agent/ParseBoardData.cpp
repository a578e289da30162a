#include "ParseBoardData.h"

#include "CTabletDevice.h"

void ParseBoardData(CTabletDevice*) {}

int GetModulateTouchScrollIndex(float, float, CTabletDevice*) { return -1; }
