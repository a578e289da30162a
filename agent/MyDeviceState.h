#pragma once

#include "TabletRecords.h"

// The two records that travel with every synthetic tablet event of one device.
struct MyDeviceState {
  NXTabletProximityData proximity;
  NXTabletPointData tabletPoint;
};
