/*
 * Turns a tablet-mouse report into pointer motion, then button events, then wheel events. Buttons
 * and wheels are found by comparing the report with the previous one, and their events reach
 * FunctionGeneral through Dispatch. Relative motion borrows GetRelativeMoveOffset from the pen
 * stage but keeps its own track in the device, so the two tools do not disturb each other's
 * reference. Unlike the pen's, these moves carry no device state.
 */
#include "ParseTMouseData.h"

#include <algorithm>

#include "AgentGlobals.h"
#include "CTabletDevice.h"
#include "FunctionGeneral.h"
#include "ParsePenData.h"

namespace {

constexpr std::string_view kTMouseButton = "TMouseButton";
constexpr std::string_view kVerticalScroll = "TMouseVerticalScroll";
constexpr std::string_view kHorizontalScroll = "TMouseHorizontalScroll";
// A mouse resting still is put back on its point after this long.
constexpr double kAbsoluteRepostSeconds = 1.0;

// Looks up the button's function and hands the event over; tablet-mouse presses always count.
void Dispatch(CTabletDevice* device, const ProfileXml& profile, const TagButtonEventData& event) {
  ButtonXml* button = profile.GetButton(event.ButtonIndex, event.ButtonType);
  if (!button) return;
  FunctionGeneral(device->GetDeviceID(), device->GetLoactionID(), &event, &button->GetFunctionXml(), device, true);
}

// The event is marked as a press and no release follows it, so a bound function has to do its work
// on the press.
TagButtonEventData WheelEvent(int index, std::string_view type, int32_t value1) {
  TagButtonEventData event;
  event.Source = 3;
  event.ButtonIndex = index;
  event.ButtonType = type;
  event.bPress = true;
  event.Value1 = value1;
  return event;
}

}  // namespace

void ParseTMouseData(CTabletDevice* device) {
  if (!device) return;
  TMouseXml* doc = device->GetTMouseXml();
  if (!doc) return;
  ProfileXml* profile = doc->GetProfileWithApp(g_NowAppIdenfifier, static_cast<int32_t>(g_AppType));
  if (!profile) profile = doc->GetProfileWithApp(kGlobalAppIdentifier, 0);
  if (!profile) return;

  const TagDeviceParseData& parse = device->GetParseData();
  const TagTMouseData& mouse = parse.TMouse;
  const TagTMouseData& previous = parse.PreviousTMouse;
  TagSpecFunctionData& specialFunctions = device->GetSpecFunctionData();
  const bool moved = mouse.AbsolutePoint != previous.AbsolutePoint;

  bool absolute = doc->GetMode() == "Absolute";
  // Inverts the mode named by the document, separately from the pen's own flag.
  if (specialFunctions.bChangeTMouseMode) absolute = !absolute;
  if (absolute) {
    CGPointF screen;
    const CMapping* mapping = device->GetCMapping();
    // The times of two reports are compared, so a still mouse is put back when a report arrives
    // more than a second after the previous one, not by a timer.
    if ((moved || mouse.Time - previous.Time > kAbsoluteRepostSeconds) && mapping &&
        mapping->GetScreenMappingPoint(mouse.AbsolutePoint, screen) && g_VirtualMouse)
      g_VirtualMouse->AbsoluteMove(IOGPoint{TruncToInt16(screen.x), TruncToInt16(screen.y)}, nullptr, 0);
  } else if (moved) {
    // Like the pen, but plain mouse motion: strict thresholds and no turning with the tablet.
    RelativeRule rule;
    rule.strict = true;
    rule.speed = doc->GetRelativeSpeed();
    rule.speedDataType = doc->GetRelativeSpeedDataType();
    rule.speedAdjustValue = doc->GetRelativeSpeedAdjustValue();
    RelativeTrack track{device->GetTMouseRelativePtArray(), device->GetTMouseReleativePoint(),
                        device->IsTMouseRelativeStartPoint(), device->GetTMouseRelativeMoveTime()};
    const IOGPoint offset =
        GetRelativeMoveOffset(mouse.AbsolutePoint, previous.AbsolutePoint, mouse.Time,
                              mouse.Proximity != previous.Proximity, track, device->GetMappingXml(), rule);
    // Stored even without an offset; otherwise a restart or a newly fixed reference would be
    // forgotten by the next report.
    device->SetTMouseReleativePoint(track.reference);
    device->SetTMouseRelativeStartPoint(track.started);
    device->SetTMouseRelativeMoveTime(track.moveTime);
    if ((offset.x != 0 || offset.y != 0) && g_VirtualMouse) g_VirtualMouse->RelativeMove(offset, nullptr, 0);
  }

  for (int i = 0; i < 8; ++i) {
    if (mouse.Button[i] == previous.Button[i]) continue;
    TagButtonEventData event;
    event.Source = 3;
    event.ButtonIndex = i + 1;
    event.ButtonType = kTMouseButton;
    event.bPress = mouse.Button[i] != 0;
    // A pressure hold started from a tablet-mouse button ends here, before the button's own
    // function runs.
    ApplyPressureHoldRelease(specialFunctions, event);
    Dispatch(device, *profile, event);
  }

  // Wheels send presses only, one per change to a non-zero value.
  if (mouse.ScrollZ != previous.ScrollZ && mouse.ScrollZ != 0) {
    const int32_t level = std::clamp(doc->GetVScrollLevel(), 0, 3);
    // The direction lies in the button index, 1 for a ScrollZ of 1 and 2 for other non-zero
    // values, while Value1 carries just the level, 0 to 3.
    Dispatch(device, *profile, WheelEvent(mouse.ScrollZ == 1 ? 1 : 2, kVerticalScroll, level));
  }
  if (mouse.ScrollR != previous.ScrollR && mouse.ScrollR != 0) {
    const int32_t level = doc->GetHScrollLevel();
    // The index stays 1 here, so the amount carries ScrollR itself, multiplied by a level held
    // within 0 to 3. For a ScrollR of 1, level 2 gives 2, level 7 gives 3 and a negative level
    // gives 0, which is still dispatched.
    const int32_t amount = level > 3 ? 3 * mouse.ScrollR : level < 0 ? 0 : level * mouse.ScrollR;
    Dispatch(device, *profile, WheelEvent(1, kHorizontalScroll, amount));
  }
}
