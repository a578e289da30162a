/*
 * Turns a pen report into pointer motion, proximity announcements and button events. ParsePenData
 * first fills the device's tablet point record, because the moves that follow send it along, then
 * moves the pointer, announces proximity and finally dispatches changed buttons. Relative motion
 * goes through GetRelativeMoveOffset, which edits the point history in place but leaves it to the
 * caller to store the rest of the track back in the device. The two functions at the end set a
 * flag, at once or after a countdown, that makes the next pen report announce proximity again.
 */
#include "ParsePenData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "AgentGlobals.h"
#include "AgentLog.h"
#include "FunctionGeneral.h"
#include "MappingXml.h"

namespace {

constexpr std::string_view kPenButton = "PenButton";
constexpr int32_t kPenPressureMaximum = 1023;
constexpr double kRelativeRestartSeconds = 0.5;

// A step of (1, 0) becomes (0, 1) at 90 degrees, (-1, 0) at 180 and (0, -1) at 270.
CGPointF Turned(RelativeTurn turn, float x, float y) {
  switch (turn) {
    case RelativeTurn::Deg180:
      return {-x, -y};
    case RelativeTurn::Deg90:
      return {-y, x};
    case RelativeTurn::Deg270:
      return {y, -x};
    case RelativeTurn::Deg0:
      break;
  }
  return {x, y};
}

// The fallback answers for an empty history, which would otherwise divide by zero.
CGPointF Mean(const CTabletDevice::PointHistory& points, const CGPointF& fallback) {
  if (points.empty()) return fallback;
  CGPointF sum;
  for (size_t i = 0; i < points.size(); ++i) {
    sum.x += points[i].GetPoint().x;
    sum.y += points[i].GetPoint().y;
  }
  const float n = static_cast<float>(points.size());
  return {sum.x / n, sum.y / n};
}

// A mapping factor that is not positive (or a missing document) counts as 1.
float Threshold(float factor) { return factor > 0.0f ? factor : 1.0f; }

}  // namespace

// The limits are tested first because C++ leaves the conversion of a float outside the target
// range undefined. 40000 gives 32767, and -3.9 gives -3.
int16_t TruncToInt16(float v) {
  // Inside the range the conversion itself truncates: no separate rounding step.
  if (!(v > -32768.0f)) return -32768;  // also NaN
  if (v >= 32767.0f) return 32767;
  return static_cast<int16_t>(v);
}

RelativeTurn RelativeTurnOf(const MappingXml* mapping) {
  if (!mapping) return RelativeTurn::Deg0;
  // Compared as views: a mode of another length is told apart without reading it.
  const std::string_view mode = mapping->GetTabletDirectionMode();
  if (mode == "Direction-90") return RelativeTurn::Deg90;
  if (mode == "Direction-180") return RelativeTurn::Deg180;
  if (mode == "Direction-270") return RelativeTurn::Deg270;
  return RelativeTurn::Deg0;
}

// Passes through three states: a pause or proximity change restarts the track, the next report
// fixes the reference, and later ones are measured against it. The first two yield no offset. The
// history is read and cleared here, but nothing is added to it.
IOGPoint GetRelativeMoveOffset(const CGPointF& point, const CGPointF& previousPoint, double time, bool proximityChanged,
                               RelativeTrack& track, const MappingXml* mapping, const RelativeRule& rule) {
  IOGPoint offset;
  if (time - track.moveTime >= kRelativeRestartSeconds || proximityChanged) {
    // After a pause the reference starts afresh: this report only settles it.
    track.started = false;
    track.reference = Mean(track.points, point);
  } else if (!track.started) {
    track.started = true;
    // Replaces the mean set by the restart, so measuring begins at a reported point.
    track.reference = point;
    track.points.clear();
  } else {
    // Measured from the reference and not from the previous report, so that slow motion adds up
    // until it reaches a threshold.
    const float dx = point.x - track.reference.x;
    const float dy = point.y - track.reference.y;
    const float tX = Threshold(mapping ? mapping->GetTabletRelativeDPIX() : 0.0f);
    const float tY = Threshold(mapping ? mapping->GetTabletRelativeDPIY() : 0.0f);
    const float ax = std::fabs(dx);
    const float ay = std::trunc(std::fabs(dy));
    auto reaches = [&rule](float distance, float threshold) {
      // With threshold 4, a distance of exactly 4 counts for the pen but not for the tablet mouse,
      // which sets strict.
      return rule.strict ? distance > threshold : distance >= threshold;
    };
    const bool shortX = reaches(ax, tX);
    const bool shortY = reaches(ay, tY);
    // A long move begins at three times the threshold: 12 units for a threshold of 4.
    const bool longX = reaches(ax, 3.0f * tX);
    const bool longY = reaches(ay, 3.0f * tY);
    // Only with the report dumps: on every relative report this would flood the system log.
    if (rule.logThresholds && LogsAbove(8))
      LogAbove(8, Log::Sink::System, "bXMoveLong=%d bYMoveLong=%d bXMove=%d bYMove=%d", longX, longY, shortX, shortY);

    // The distance from the reference only chooses this branch. What is sent is the distance since
    // the previous report, scaled by the speed settings.
    if (longX || longY) {
      const CGPointF m = GetScaleRelativeMove(point.x - previousPoint.x, point.y - previousPoint.y, rule.speed,
                                              rule.speedDataType, rule.speedAdjustValue, longX, longY);
      const CGPointF turned = Turned(rule.turn, m.x, m.y);
      offset = IOGPoint{TruncToInt16(turned.x), TruncToInt16(turned.y)};
      track.reference = point;
      track.points.clear();
    } else if (shortX || shortY) {
      // Whole steps on the tablet's own axes, at least one on an axis that passed its
      // threshold; turned afterwards so that an axis never borrows the other's step.
      float sx = std::trunc(dx / tX);
      // A short move counts thresholds and ignores the speed settings: with a threshold of 4, a
      // distance of -9 gives -2.
      float sy = std::trunc(dy / tY);
      if (shortX && sx == 0.0f) sx = dx < 0 ? -1.0f : 1.0f;
      if (shortY && sy == 0.0f) sy = dy < 0 ? -1.0f : 1.0f;
      const CGPointF turned = Turned(rule.turn, sx, sy);
      offset = IOGPoint{TruncToInt16(turned.x), TruncToInt16(turned.y)};
      const CGPointF average = Mean(track.points, point);
      // Only an axis that passed its threshold gets a new reference. The other keeps its old one,
      // so the distance it has gathered is not lost.
      if (shortX) track.reference.x = average.x;
      if (shortY) track.reference.y = average.y;
    }
  }
  // Stored in all three states, so the pause is timed between reports handled here, not between
  // moves sent.
  track.moveTime = time;
  return offset;
}

void ApplyPressureHoldRelease(TagSpecFunctionData& specialFunctions, const TagButtonEventData& event) {
  // The index alone would not do: button 1 exists on the pen, the board and the tablet mouse, so
  // the type must match as well.
  if (event.ButtonIndex == specialFunctions.PressureHoldButtonIndex && !specialFunctions.PressureHoldButtonType.empty() &&
      specialFunctions.PressureHoldButtonType == event.ButtonType && specialFunctions.bPressureHold && !event.bPress) {
    // For a pen button, the current report's pressure has been worked out before this runs, so the
    // real pressure returns with the next report.
    specialFunctions.bPressureHold = 0;
    specialFunctions.PressureHoldButtonIndex = 0;
  }
}

void ParsePenData(CTabletDevice* device) {
  if (!device) return;
  PenXml* doc = device->GetPenXml();
  if (!doc) return;
  ProfileXml* profile = doc->GetProfileWithApp(g_NowAppIdenfifier, static_cast<int32_t>(g_AppType));
  if (!profile) profile = doc->GetProfileWithApp(kGlobalAppIdentifier, 0);
  if (!profile) return;

  TagDeviceParseData& parse = device->GetParseData();
  const TagPenData& pen = parse.Pen;
  const TagPenData& previous = parse.PreviousPen;
  TagSpecFunctionData& specialFunctions = device->GetSpecFunctionData();
  MyDeviceState& state = device->GetDeviceState();

  // Filled before the moves below pass the state on; filled later, they would carry the previous
  // report's values.
  NXTabletPointData& point = state.tabletPoint;
  // A held pressure replaces the raw one ahead of the sensitivity curve, so it is reshaped like a
  // measured one.
  const int32_t rawPressure = specialFunctions.bPressureHold ? specialFunctions.HoldPressure : pen.Pressure;
  point.x = static_cast<int32_t>(pen.AbsolutePoint.x);
  point.y = static_cast<int32_t>(pen.AbsolutePoint.y);
  point.buttons = 0;
  point.deviceID = state.proximity.deviceID;
  point.z = 0;
  point.pressure =
      static_cast<uint16_t>(GetScalePressure(rawPressure, kPenPressureMaximum, doc->GetPressureSensitivity()));
  point.rotation = 0;
  point.tilt.x = TiltOfDegrees(pen.TiltX);
  point.tilt.y = TiltOfDegrees(pen.TiltY);

  // Presses count only while the pen moves inside the mapped area.
  CGPointF screen;
  const bool moved = pen.AbsolutePoint != previous.AbsolutePoint;
  const CMapping* mapping = device->GetCMapping();
  // The mapping is asked only when the position changed, and screen is read only when this is
  // true.
  const bool inArea = moved && mapping && mapping->GetScreenMappingPoint(pen.AbsolutePoint, screen);

  bool absolute = doc->GetMode() == "Absolute";
  // The flag inverts whichever mode the document names, so switching leaves the document as it is.
  // A mode other than "Absolute" counts as relative.
  if (specialFunctions.bChangePenMode) absolute = !absolute;
  if (absolute) {
    if (inArea && g_VirtualMouse)
      g_VirtualMouse->AbsoluteMove(IOGPoint{TruncToInt16(screen.x), TruncToInt16(screen.y)}, &state, 1);
  } else if (inArea) {
    const MappingXml* mappingDoc = device->GetMappingXml();
    RelativeRule rule;
    rule.logThresholds = true;
    rule.turn = RelativeTurnOf(mappingDoc);
    rule.speed = doc->GetRelativeSpeed();
    rule.speedDataType = doc->GetRelativeSpeedDataType();
    rule.speedAdjustValue = doc->GetRelativeSpeedAdjustValue();
    RelativeTrack track{device->GetPenRelativePtArray(), device->GetPenReleativePoint(),
                        device->IsPenRelativeStartPoint(), device->GetPenRelativeMoveTime()};
    const IOGPoint offset = GetRelativeMoveOffset(pen.AbsolutePoint, previous.AbsolutePoint, pen.Time,
                                                  pen.Proximity != previous.Proximity, track, mappingDoc, rule);
    // Stored even when the offset is zero, because restarting and settling change the track
    // without moving the pointer.
    device->SetPenReleativePoint(track.reference);
    device->SetPenRelativeStartPoint(track.started);
    device->SetPenRelativeMoveTime(track.moveTime);
    if ((offset.x != 0 || offset.y != 0) && g_VirtualMouse) g_VirtualMouse->RelativeMove(offset, &state, 1);
  }

  // A one-time request. It is handled ahead of the proximity check so that the new pointer type
  // goes out with this same report.
  if (specialFunctions.bPenChangeEraserMode) {
    specialFunctions.bPenChangeEraserMode = 0;
    state.proximity.pointerType = static_cast<uint8_t>(specialFunctions.PenPointerType);
    LogNotZero(Log::Sink::System, "change pointerType =%d", specialFunctions.PenPointerType);
    device->SetSendProximityData(true);
  }

  if (pen.Proximity != previous.Proximity || device->IsSendProximityData()) {
    state.proximity.enterProximity = static_cast<uint8_t>(pen.Proximity);
    LogAbove(6, Log::Sink::System, "proximity change =%d ", pen.Proximity);
    // The zero offset leaves the pointer in place; the call is made to deliver the proximity
    // record.
    if (g_VirtualMouse) g_VirtualMouse->RelativeMove(IOGPoint{0, 0}, &state, 2);
    // Also cleared when the pen's own proximity change led here, so that one announcement answers
    // both causes.
    device->SetSendProximityData(false);
  }

  // Button 0 is the tip: it runs the function of pen button 1. Most reports change none.
  if (std::memcmp(pen.Button, previous.Button, sizeof pen.Button) == 0) return;
  for (int i = 0; i < 8; ++i) {
    if (pen.Button[i] == previous.Button[i]) continue;
    TagButtonEventData event;
    event.Source = 1;
    event.ButtonIndex = i + 1;
    event.ButtonType = kPenButton;
    event.bPress = pen.Button[i] != 0;
    event.pDeviceState = &state;
    ButtonXml* button = profile->GetButton(event.ButtonIndex, kPenButton);
    if (!button) continue;
    ApplyPressureHoldRelease(specialFunctions, event);
    FunctionGeneral(device->GetDeviceID(), device->GetLoactionID(), &event, &button->GetFunctionXml(), device, inArea);
  }
}

// The curve is two straight pieces that meet at the knee t, where the output is maximum - t.
// Sensitivities outside 1 to 10 are clamped, 5 leaves the pressure as it is, and a maximum of 0 or
// less gives 0 before anything is divided by it.
uint32_t GetScalePressure(int32_t pressure, int32_t maximum, int32_t sensitivity) {
  if (maximum <= 0) return 0;
  const int32_t s = std::clamp(sensitivity, 1, 10);
  const float p = static_cast<float>(pressure);
  const float M = static_cast<float>(maximum);
  auto nonZero = [](float divisor) { return divisor == 0.0f ? 1.0f : divisor; };
  float out = p;
  if (s < 5) {
    // Soft: light pressure is raised up to the knee.
    float t = static_cast<float>(s) * M / 10.0f;
    // With sensitivity 2 and maximum 1000 the knee is at 200 and yields 800: a pressure of 100
    // becomes 400, and 600 becomes 900.
    if (p <= t)
      out = p * (M - t) / nonZero(t);
    else
      out = (M - t) + t * (p - t) / nonZero(M - t);
  } else if (s > 5) {
    // Firm: a dead zone, then a slow rise up to the knee.
    float z = static_cast<float>(s - 5) / 20.0f * M;
    float t = static_cast<float>(s - 1) * M / 10.0f;
    // With sensitivity 8 and maximum 1000 the dead zone ends at 150 and the knee at 700 yields
    // 300: a pressure of 425 becomes 150, and 850 becomes 650.
    if (p <= z)
      out = 0.0f;
    else if (p <= t)
      out = (p - z) * (M - t) / nonZero(t - z);
    else
      out = (M - t) + t * (p - t) / nonZero(M - t);
  }
  // Cut to a whole raw unit before scaling: 511.5 of 1023 counts as 511 and ends as 32735.
  const float scaled = std::trunc(out) * 65535.0f / M;
  // Catches negative values and NaN, whose conversion to an unsigned type would be undefined.
  if (!(scaled > 0.0f)) return 0;
  return static_cast<uint32_t>(scaled);
}

CGPointF GetScaleRelativeMove(float dx, float dy, int32_t speed, int32_t speedDataType, int32_t speedAdjustValue,
                              bool longX, bool longY) {
  float rx = 0.0f;
  float ry = 0.0f;
  if (speedDataType == 0) {
    const float a = speedAdjustValue == 0 ? 1.0f : static_cast<float>(speedAdjustValue);
    float divisor;
    // A larger divisor means a slower pointer. With an adjust value of 5, speed 3 divides by 9,
    // speed 5 by 5, and speed 8 by 3, since 5 / 6 * 3 = 2.5 lies below the lower limit f.
    if (speed < 5) {
      divisor = a + static_cast<float>(5 - speed) * 2.0f;
    } else if (speed == 5) {
      divisor = a;
    } else {
      // At speed 11 the limit would be 0, so 1 takes its place and the distance passes unscaled.
      const float f = speed == 11 ? 1.0f : static_cast<float>(11 - speed);
      const float g = a / 6.0f * static_cast<float>(11 - speed);
      divisor = g >= f ? g : f;
    }
    // An adjust value that cancels the speed term would divide by zero.
    if (divisor == 0.0f) divisor = 1.0f;
    rx = dx / divisor;
    ry = dy / divisor;
  }
  if (LogsAbove(8)) LogAbove(8, Log::Sink::System, "releative movex=%f y=%f respot=%f respory=%f ", dx, dy, rx, ry);
  // The caller truncates the result, so a ratio of 0.4 would vanish; here it becomes 1, and -0.4
  // becomes -1. A ratio of exactly 0 takes its sign from the distance.
  auto atLeastOne = [](float r, float d) {
    if (r > 0.0f && r < 1.0f) return 1.0f;
    if (r < 0.0f && r > -1.0f) return -1.0f;
    if (r == 0.0f) return d < 0.0f ? -1.0f : 1.0f;
    return r;
  };
  if (longX) rx = atLeastOne(rx, dx);
  if (longY) ry = atLeastOne(ry, dy);
  return CGPointF{rx, ry};
}

void SetAllDeviceSendProximity() {
  for (auto& device : g_TabletDevice) {
    if (!device) continue;
    device->SetSendProximityData(true);
    // The flag above serves the next pen report; this countdown raises it once more on the sixth
    // tick, when 5 has run down to -1.
    device->SetDelaySetProximityData(5);
  }
  LogAbove(7, Log::Sink::System, "reset proximity");
}

void CountAllDeviceDelaySetProximity() {
  for (int slot = 0; slot < kTabletSlots; ++slot) {
    CTabletDevice* device = g_TabletDevice[slot].get();
    // A negative count means no countdown is running. As it stops at -1, the delayed announcement
    // is requested once per restart.
    if (!device || device->GetDelaySetProximityData() < 0) continue;
    device->SetDelaySetProximityData(device->GetDelaySetProximityData() - 1);
    if (device->GetDelaySetProximityData() == -1) {
      device->SetSendProximityData(true);
      LogAbove(7, Log::Sink::System, "%d to delay set proximity", slot);
    }
  }
}
