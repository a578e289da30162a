/*
 * Compares a device's board report with the previous one and turns the differences into button
 * events. ParseBoardData picks the profile, then handles the soft button, the hard buttons and the
 * document's scroll types in that order; their events pass through Dispatch to FunctionGeneral.
 * Sliders need more than two reports to compare, so they keep a reference value per channel in the
 * shared ScrollValueStatus, which SliderStep seeds and ParserSliderScrollValue moves.
 * GetModulateTouchScrollIndex stands apart: it maps a tablet point to a soft button index and
 * changes no state.
 */
#include "ParseBoardData.h"

#include <algorithm>
#include <limits>

#include "AgentGlobals.h"
#include "AgentLog.h"
#include "BoardXml.h"
#include "CTabletDevice.h"
#include "FunctionGeneral.h"
#include "MappingXml.h"
#include "ParsePenData.h"
#include "TagButtonEventData.h"

namespace {

constexpr int kBoardSource = 2;
// Channel numbers come from a document, so they are checked against this bound before they index
// an array.
constexpr int32_t kChannels = 4;
constexpr int kHardButtons = 16;

constexpr std::string_view kSoftButton = "BoardSoftButton";
constexpr std::string_view kHardButton = "BoardHardButton";
constexpr std::string_view kTouchScroll = "BoardTouchScroll";
constexpr std::string_view kTouchScrollUpDown = "BoardTouchScrollUpDown";
constexpr std::string_view kTouchScrollUp = "BoardTouchScrollUp";
constexpr std::string_view kTouchScrollDown = "BoardTouchScrollDown";
constexpr std::string_view kSliderScrollUpDown = "BoardSliderScrollUpDown";
constexpr std::string_view kSliderScrollUp = "BoardSliderScrollUp";
constexpr std::string_view kSliderScrollDown = "BoardSliderScrollDown";

// The edge strips of a modulated board, in the order they are tried.
struct ModulateSide {
  // Tested against the mapping's mask: a mask of 5 (1 + 4) switches on the left and top strips.
  int32_t bit;
  CGRectF (MappingXml::*rect)() const;
};
constexpr ModulateSide kModulateSides[] = {{1, &MappingXml::GetModulatLeftSide},
                                           {2, &MappingXml::GetModulatRightSide},
                                           {4, &MappingXml::GetModulatTopSide},
                                           {8, &MappingXml::GetModulatBottomSide}};

bool IsChannel(int32_t p) { return p >= 0 && p < kChannels; }

// Saturates instead of wrapping: 2147483648 becomes 2147483647. ParseScrollType also uses it as a
// range test, since a value that comes back changed does not fit.
int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A profile for the current application wins over the global one. Null means the document has
// neither, and ParseBoardData then does nothing.
ProfileXml* ActiveProfile(const BoardXml& doc) {
  if (ProfileXml* profile = doc.GetProfileWithApp(g_NowAppIdenfifier, static_cast<int32_t>(g_AppType))) return profile;
  return doc.GetProfileWithApp(kGlobalAppIdentifier, 0);
}

// Index and type together select the button, so both must be final before this call. An event
// without a matching button is dropped silently.
void Dispatch(const ProfileXml& profile, CTabletDevice* device, const TagButtonEventData& event) {
  ButtonXml* button = profile.GetButton(event.ButtonIndex, event.ButtonType);
  if (!button) return;
  FunctionGeneral(device->GetDeviceID(), device->GetLoactionID(), &event, &button->GetFunctionXml(), device, true);
}

// The speed divides 50 into the extra threshold; the board view offers speeds from 1 up, and a
// document holding less (0 would divide by zero) gets the slowest of them, 1.
int32_t SliderThreshold(const ScrollAdjustXml& adjust, int32_t channel) {
  const int32_t speed = std::max<int32_t>(adjust.GetScrollSpeedData(), 1);
  // Speed 1 adds 50, speed 10 adds 5, and above 50 the integer division adds nothing, so a higher
  // speed needs less travel per step. The sum is formed in 64 bits because the document's value
  // may lie near the 32-bit limit.
  return ToInt32(int64_t{adjust.GetScrollAdjustData(channel + 1)} + 50 / speed);
}

// A slider step on a channel; the first report after the finger lands only sets the reference.
int32_t SliderStep(const TagDeviceParseData& parse, int32_t channel, const ScrollAdjustXml& adjust,
                   std::string_view direction) {
  const int32_t value = parse.Board.Scroll[channel];
  // Without this, the first travel would be measured from where an earlier touch left the
  // reference.
  if (parse.PreviousBoard.Scroll[channel] == 0) ScrollValueStatus[channel] = value;
  return ParserSliderScrollValue(value, channel, SliderThreshold(adjust, channel), direction);
}

// A step of 0 keeps the type passed in, so the event still goes out under the combined up-down
// type.
std::string_view SliderType(int32_t step, std::string_view unchanged) {
  if (step == 1) return kSliderScrollUp;
  if (step == -1) return kSliderScrollDown;
  return unchanged;
}

// Sends at most one press for one scroll type: first the button index is settled, then the
// channels refine type and values. With a channel count other than 1 or 2 the event keeps its
// initial values.
void ParseScrollType(BoardXml& doc, const ProfileXml& profile, CTabletDevice* device, const ScrollTypeXml& scroll,
                     std::string_view direction) {
  const TagDeviceParseData& parse = device->GetParseData();
  const TagBoardData& board = parse.Board;
  if (!scroll.DataChange(doc.GetRawDataType(), board.Scroll, kChannels)) return;
  const std::string_view type = scroll.GetScrollType();
  if (type.empty()) return;
  int64_t index = scroll.GetButtonIndex();

  // Each strip owns one button index per mode.
  if (type == kTouchScroll || type == kTouchScrollUpDown || type == kSliderScrollUpDown) {
    const TouchScrollArray& strips = doc.GetTouchScrollArray();
    if (strips.GetTouchScrollCount() == 0) return;
    const int32_t key = static_cast<int32_t>(index);
    const int32_t mode = strips.GetTouchScrollModel(key);
    const int32_t position = strips.GetTouchScrollIndex(key);
    const int32_t modes = strips.GetTouchScrollProfileNumber(key);
    // The modes of one strip lie side by side, counted from 1: with 4 modes per strip, position 1
    // and mode 2 give 2 + 4 * 1 + 1 = 7. If either lookup answers -1, the document's own index
    // stands. The 64-bit product lets the next line notice an overflow instead of selecting some
    // other button.
    if (position != -1 && modes != -1) index = int64_t{mode} + int64_t{modes} * position + 1;
    if (index != ToInt32(index)) return;  // no button can carry it
  }

  TagButtonEventData event;
  event.Source = kBoardSource;
  event.ButtonIndex = static_cast<int32_t>(index);
  event.ButtonType = type;
  event.bPress = true;

  const ScrollParseIndexXmlArray& channels = scroll.GetScrollParseIndexXmlArray();
  const ScrollAdjustXml& adjust = doc.GetScrollAdjust();
  const int32_t count = channels.GetCountOfParseIndex();
  if (count == 1) {
    const int32_t p = channels.GetParseIndexValueAtindex(0);
    if (IsChannel(p) && type == kTouchScrollUpDown) {
      event.Value1 = board.Scroll[p] == 1 ? 1 : -1;
      event.ButtonType = event.Value1 == 1 ? kTouchScrollUp : kTouchScrollDown;
    } else if (IsChannel(p) && type == kSliderScrollUpDown) {
      // This call also moves the channel's reference, so it must run once per report: a second
      // call would find no travel and answer 0.
      event.Value1 = SliderStep(parse, p, adjust, direction);
      event.ButtonType = SliderType(event.Value1, event.ButtonType);
      LogAbove(8, Log::Sink::System, "SliderScroll value1=%d", event.Value1);
    }
  } else if (count == 2) {
    // Channels outside the four of the board data are never read.
    const int32_t p0 = channels.GetParseIndexValueAtindex(0);
    const int32_t p1 = channels.GetParseIndexValueAtindex(1);
    // With two channels, the first hands on its raw value and the second is reduced to a sign. For
    // a slider that sign is then replaced by the step.
    if (IsChannel(p0)) event.Value1 = board.Scroll[p0];
    if (IsChannel(p1)) event.Value2 = board.Scroll[p1] == 1 ? 1 : -1;
    if (type == kTouchScrollUpDown) {
      event.ButtonType = event.Value1 == 1 ? kTouchScrollUp : kTouchScrollDown;
    } else if (type == kSliderScrollUpDown && IsChannel(p1)) {
      event.Value2 = SliderStep(parse, p1, adjust, direction);
      event.ButtonType = SliderType(event.Value2, event.ButtonType);
    }
  }
  Dispatch(profile, device, event);
}

}  // namespace

void ParseBoardData(CTabletDevice* device) {
  if (!device) return;
  BoardXml* doc = device->GetBoardXml();
  if (!doc) return;
  const ProfileXml* profile = ActiveProfile(*doc);
  if (!profile) return;
  const TagDeviceParseData& parse = device->GetParseData();
  TagSpecFunctionData& specialFunctions = device->GetSpecFunctionData();

  // Soft buttons only press: lifting the pen looks up soft button 0.
  if (parse.Board.SoftButton != parse.PreviousBoard.SoftButton) {
    TagButtonEventData event;
    event.Source = kBoardSource;
    // The report holds one number, not a state per button: going from 3 to 5 gives a press of 5
    // and no event for 3.
    event.ButtonIndex = parse.Board.SoftButton;
    event.ButtonType = kSoftButton;
    event.bPress = true;
    ApplyPressureHoldRelease(specialFunctions, event);
    Dispatch(*profile, device, event);
  }

  for (int i = 0; i < kHardButtons; ++i) {
    if (parse.Board.HardButton[i] == parse.PreviousBoard.HardButton[i]) continue;
    TagButtonEventData event;
    event.Source = kBoardSource;
    event.ButtonIndex = i + 1;
    event.ButtonType = kHardButton;
    event.bPress = parse.Board.HardButton[i] != 0;
    // Must precede Dispatch, so that the bound function already finds the hold ended.
    ApplyPressureHoldRelease(specialFunctions, event);
    Dispatch(*profile, device, event);
  }

  const MappingXml* mapping = device->GetMappingXml();
  // Without a mapping document the direction stays empty, which matches no rotation, and slider
  // steps keep their sign.
  const std::string_view direction = mapping ? std::string_view(mapping->GetTabletDirectionMode()) : std::string_view();
  const ScrollTypeArrayXml& scrolls = doc->GetScrollTypeArrayXml();
  for (int32_t k = 0; k < scrolls.GetScrollTypeCount(); ++k) {
    if (const ScrollTypeXml* scroll = scrolls.GetScrollTypeAtIndex(k))
      ParseScrollType(*doc, *profile, device, *scroll, direction);
  }
}

// With reference 100 and threshold 20, a value of 120 gives 0, while 121 gives 1 and becomes the
// new reference. From there the finger must go back to 100 before -1 is answered.
int32_t ParserSliderScrollValue(int32_t value, int32_t channel, int32_t threshold, std::string_view direction) {
  if (!IsChannel(channel)) return 0;
  int32_t& reference = ScrollValueStatus[channel];
  const int64_t travel = int64_t{value} - reference;
  int32_t step = 0;
  // The sign tests matter when the threshold is negative: a travel of 0 would exceed it and count
  // as a step.
  if (travel > 0 && travel > threshold) {
    reference = value;
    step = 1;
  } else if (travel < 0 && -travel > threshold) {
    reference = value;
    step = -1;
  }
  // Reversed last, so the reference stays in the strip's own values whatever the rotation.
  if (direction == "Direction-180" || direction == "Direction-270") step = -step;
  return step;
}

int GetModulateTouchScrollIndex(float x, float y, CTabletDevice* device) {
  if (!device) return -1;
  const BoardXml* board = device->GetBoardXml();
  const MappingXml* mapping = device->GetMappingXml();
  if (!board || !mapping) return -1;
  const bool modulate = mapping->GetBoardType() == "BoardModulate";
  const int32_t mask = modulate ? mapping->GetBoardModulatMask() : 0;

  const SoftButtonBarArrayXml& bars = board->GetSoftButtonBarArrayXml();
  for (int32_t i = 0; i < bars.SoftButtonCount(); ++i) {
    const SoftButtonBarPositionXml* bar = bars.GetSoftButtonBarXmlAtIndex(i);
    if (!bar || !bar->InRegion(x, y)) continue;
    if (!modulate) return bar->GetSoftButtonIndex();
    // On a modulated board the point must lie in the bar and in a switched-on strip. If no strip
    // holds it, the search goes on with the next bar.
    for (const ModulateSide& side : kModulateSides) {
      if (!(mask & side.bit)) continue;
      const CGRectF r = (mapping->*side.rect)();
      // All four edges belong to the strip.
      if (r.x <= x && x <= r.x + r.width && r.y <= y && y <= r.y + r.height) return bar->GetSoftButtonIndex();
    }
  }
  return -1;
}
