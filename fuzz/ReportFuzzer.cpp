// Raw report bytes into the intake of the two shipped tablets and on through every stage
// (pen, board, tablet mouse, command), with the shipped documents. The input is a list of
// 9-byte steps (AgentWorld::Step).
#include <cstddef>
#include <cstdint>

#include "AgentWorld.h"

namespace {

AgentWorld& World() {
  static AgentWorld* world = new AgentWorld();  // lives until exit, as the agent does
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AgentWorld& w = World();
  w.Reset();
  for (size_t at = 0; at + 9 <= size; at += 9) w.Step(data + at);
  w.EndInput();
  return 0;
}
