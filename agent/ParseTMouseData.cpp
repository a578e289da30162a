#include "ParseTMouseData.h"

#include "CTabletDevice.h"

void ParseTMouseData(CTabletDevice*) {}
