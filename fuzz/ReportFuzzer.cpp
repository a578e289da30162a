// Raw report bytes into the intake of the two shipped tablets and on through every stage
// (pen, board, tablet mouse, command), with the shipped documents.
//
// The input is a list of 9-byte steps: a step byte, a position mask and bytes 1..7 of a
// report. Step byte: bit 0 the tablet, bits 2-3 the report kind (pen, board, tablet mouse,
// command); a high nibble of 15 advances the clock instead, 14 changes the front
// application, 13 changes the displays. The mask leaves positions out of the wake-up
// (0 sends all seven).
#include <cstddef>
#include <cstdint>

#include "AgentWorld.h"

namespace {

AgentWorld& World() {
  static AgentWorld* world = new AgentWorld();  // lives until exit, as the agent does
  return *world;
}

constexpr const char* kFront[] = {"com.example.Sketch", "com.company.T_NivoCenter", "T_Global", "", "org.other"};

bool displaysChanged = false;

void Step(AgentWorld& w, const uint8_t* s) {
  const int tablet = s[0] & 1;
  const int kind = (s[0] >> 2) & 3;
  switch (s[0] >> 4) {
    case 15:
      w.clock.AdvanceBy(s[1] * 0.05);
      return;
    case 14:
      if (s[1] % 6 == 5)
        w.front.SetNone();
      else
        w.front.Set(kFront[s[1] % 6], static_cast<uint32_t>(s[2]) << 24 | s[3]);
      w.clock.AdvanceBy(1.0);
      return;
    case 13:
      displaysChanged = true;
      if (s[1] & 1)
        w.displays.ChangeDisplays({CGRectF{0, 0, 1920, 1080}, CGRectF{1920, 0, static_cast<float>(s[2]) * 8, 900}});
      else
        w.displays.ChangeDisplays({CGRectF{0, 0, static_cast<float>(s[2]) * 10 + 1, static_cast<float>(s[3]) * 10}});
      return;
    default:
      break;
  }
  HidValue values[7];
  size_t count = 0;
  const uint8_t mask = s[1] == 0 ? 0x7F : s[1];
  for (int position = 1; position <= 7; ++position)
    if (mask & (1 << (position - 1)))
      values[count++] = HidValue{FakeTabletTree::Cookie(kind, position), s[1 + position]};
  w.usb.Deliver(AgentWorld::kLocations[tablet], std::vector<HidValue>(values, values + count));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AgentWorld& w = World();
  w.Reset();
  for (size_t at = 0; at + 9 <= size; at += 9) Step(w, data + at);
  w.clock.AdvanceBy(6.0);  // the proximity countdown and any pending timer run out
  w.CheckReleased();
  if (displaysChanged) w.displays.ChangeDisplays({CGRectF{0, 0, 1920, 1080}});
  displaysChanged = false;
  w.Forget();
  return 0;
}
