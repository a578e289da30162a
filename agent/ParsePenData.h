#pragma once

#include <cstdint>

#include "CTabletDevice.h"
#include "MyPoint.h"
#include "TagButtonEventData.h"
#include "TagSpecFunctionData.h"
#include "VirtualMouse.h"

class MappingXml;

// The pen stage: pointer motion, proximity, tablet point data and button events.
void ParsePenData(CTabletDevice* device);
// The pressure reshaped by the sensitivity curve (1 soft .. 5 linear .. 10 firm), 0 to 65535.
uint32_t GetScalePressure(int32_t pressure, int32_t maximum, int32_t sensitivity);
// A long relative move scaled by the document's speed; each long axis moves at least one unit.
CGPointF GetScaleRelativeMove(float dx, float dy, int32_t speed, int32_t speedDataType, int32_t speedAdjustValue,
                              bool longX, bool longY);
// Announces the proximity again with every device's next pen report, and restarts the countdown.
void SetAllDeviceSendProximity();
// One timer tick of the delayed proximity announcement.
void CountAllDeviceDelaySetProximity();

// A coordinate truncated toward zero into the platform's 16-bit range.
int16_t TruncToInt16(float v);

// How relative motion is turned with the tablet.
enum class RelativeTurn { Deg0, Deg90, Deg180, Deg270 };
// The turn of a mapping document's direction mode; unknown modes do not turn.
RelativeTurn RelativeTurnOf(const MappingXml* mapping);

// Relative-mode state of one pointing tool (pen or tablet mouse) of a device: the recent
// points (newest last), the reference point and whether it is valid, and the time of the
// last report handled in relative mode.
struct RelativeTrack {
  CTabletDevice::PointHistory& points;
  CGPointF reference;
  bool started = false;
  double moveTime = 0.0;
};

// What differs between the pen and the tablet mouse in relative mode.
struct RelativeRule {
  bool strict = false;  // thresholds must be passed, not merely reached
  bool logThresholds = false;
  RelativeTurn turn = RelativeTurn::Deg0;
  int32_t speed = 5;
  int32_t speedDataType = 0;
  int32_t speedAdjustValue = 5;
};

// One report of a tool that moved in relative mode: updates the track and answers the
// pointer offset, (0, 0) when the pointer is not to move. The thresholds are the mapping
// document's relative factors (1 without a document).
IOGPoint GetRelativeMoveOffset(const CGPointF& point, const CGPointF& previousPoint, double time, bool proximityChanged,
                               RelativeTrack& track, const MappingXml* mapping, const RelativeRule& rule);

// Releasing the button that started a pressure hold ends the hold.
void ApplyPressureHoldRelease(TagSpecFunctionData& specialFunctions, const TagButtonEventData& event);
