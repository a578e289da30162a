#pragma once

#include <cstdint>

#include "TagButtonEventData.h"

class CTabletDevice;
class FunctionXml;

// The one entry of the event stages: carries out the function bound to a button event.
void FunctionGeneral(uint32_t deviceID, uint32_t locationID, const TagButtonEventData* event, FunctionXml* function,
                     CTabletDevice* device, bool bAllowPress);
// Releases the Command key held by the application switcher and every click lock.
void ReleaseAllLockButton();
