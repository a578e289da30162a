// Arbitrary evdev frames of a pen node (pen, puck and lens tools) and a pad node through the
// kernel tablet translation, with axis ranges from the input too. Checks that every report
// comes out whole, on the layout's cookies, one byte per value, that cuts fall between
// reports, and that the output never overflows.
#include <linux/input-event-codes.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "KernelTabletTranslation.h"

namespace {

using Translation = KernelTabletTranslation;

int32_t I32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

Translation::AxisRange Axis(const uint8_t* p) { return {I32(p), I32(p + 4), I32(p + 8), (p[0] & 1) != 0}; }

constexpr size_t kAxisBytes = 12;
constexpr size_t kSetupBytes = 9 * kAxisBytes + 1;
constexpr size_t kStepBytes = 8;
constexpr uint16_t kTypes[] = {EV_SYN, EV_KEY, EV_ABS, EV_MSC, EV_REL};

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kSetupBytes) return 0;
  Translation::PenAxes pen;
  Translation::AxisRange* penAxes[] = {&pen.x, &pen.y, &pen.pressure, &pen.tiltX, &pen.tiltY};
  for (size_t i = 0; i < 5; ++i) *penAxes[i] = Axis(data + i * kAxisBytes);
  Translation::PadControls pad;
  Translation::AxisRange* padAxes[] = {&pad.strip1, &pad.strip2, &pad.ring1, &pad.ring2};
  for (size_t i = 0; i < 4; ++i) *padAxes[i] = Axis(data + (5 + i) * kAxisBytes);
  pad.buttonCount = data[kSetupBytes - 1] % (Translation::kPadButtons + 1);
  for (size_t i = 0; i < pad.buttonCount; ++i) pad.buttons[i] = static_cast<uint16_t>(BTN_0 + i);

  Translation translation(pen, pad);
  Translation::Output out;
  for (size_t at = kSetupBytes; at + kStepBytes <= size; at += kStepBytes) {
    const uint8_t* s = data + at;
    const auto node = (s[0] & 1) ? Translation::Node::Pad : Translation::Node::Pen;
    EvdevEvent event{kTypes[s[1] % 5], static_cast<uint16_t>(s[2] | s[3] << 8), I32(s + 4)};
    if (s[0] & 2) out.Clear();
    translation.Feed(node, event, out);
    Check(out.Size() <= Translation::Output::kCapacity);
  }
  size_t cut = 0;
  for (size_t i = 0; i < out.Size();) {
    for (; cut < out.CutCount() && out.CutAt(cut) <= i; ++cut) Check(out.CutAt(cut) == i);
    uint32_t (*cookie)(size_t) = nullptr;
    size_t bytes = 0;
    if (out[i].cookie == Translation::PenCookie(1)) {
      cookie = &Translation::PenCookie;
      bytes = Translation::kPenBytes;
    } else if (out[i].cookie == Translation::BoardCookie(1)) {
      cookie = &Translation::BoardCookie;
      bytes = Translation::kBoardBytes;
    } else {
      Check(out[i].cookie == Translation::TMouseCookie(1));
      cookie = &Translation::TMouseCookie;
      bytes = Translation::kTMouseBytes;
    }
    Check(i + bytes - 1 <= out.Size());
    for (size_t k = 1; k < bytes; ++k, ++i) {
      Check(out[i].cookie == cookie(k));
      Check(out[i].value >= 0 && out[i].value <= 0xFF);
    }
  }
  for (; cut < out.CutCount(); ++cut) Check(out.CutAt(cut) == out.Size());
  return 0;
}
