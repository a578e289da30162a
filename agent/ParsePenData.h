#pragma once

#include <cstdint>

#include "MyPoint.h"

class CTabletDevice;

// The pen stage: pointer motion, proximity, tablet point data and button events.
void ParsePenData(CTabletDevice* device);
uint32_t GetScalePressure(int32_t pressure, int32_t maximum, int32_t sensitivity);
CGPointF GetScaleRelativeMove(float dx, float dy, int32_t speed, int32_t speedDataType, int32_t speedAdjustValue,
                              bool longX, bool longY);
void SetAllDeviceSendProximity();
void CountAllDeviceDelaySetProximity();
