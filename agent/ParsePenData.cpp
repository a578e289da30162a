#include "ParsePenData.h"

#include "CTabletDevice.h"

void ParsePenData(CTabletDevice*) {}

uint32_t GetScalePressure(int32_t pressure, int32_t, int32_t) { return static_cast<uint32_t>(pressure); }

CGPointF GetScaleRelativeMove(float dx, float dy, int32_t, int32_t, int32_t, bool, bool) { return CGPointF{dx, dy}; }

void SetAllDeviceSendProximity() {}

void CountAllDeviceDelaySetProximity() {}
