#pragma once

#include <cstdint>
#include <vector>

#include "UsbHost.h"

class CTabletDevice;

// The vendor feature commands: working mode (then one per touch strip) and default mode.
void SetDeviceParam(CTabletDevice* device);
void SetDefaultDeviceParam(CTabletDevice* device);

// The SET_REPORT request (feature report 5, interface 1) carrying eight data bytes.
UsbControlRequest MakeFeatureCommand(const uint8_t (&data)[8]);
