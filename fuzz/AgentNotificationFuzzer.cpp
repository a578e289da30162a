// User information of the settings application's two messages to the agent
// ("T_NivoCenter_GetAllDevices", "T_NivoCenter_SetDevice"), delivered through the
// notification centre to the agent with both shipped tablets attached. The first byte
// chooses the message; the rest is the user information (see FuzzPlist).
#include <cstddef>
#include <cstdint>

#include "AgentWorld.h"
#include "FuzzPlist.h"

namespace {

AgentWorld& World() {
  static AgentWorld* world = new AgentWorld();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  AgentWorld& w = World();
  w.Reset();
  const PlistDict info = FuzzPlist::Dict(data + 1, size - 1);
  w.notifications.Post(AgentNotificationName(data[0] & 1 ? "T_NivoCenter_SetDevice" : "T_NivoCenter_GetAllDevices"),
                       info);
  // A reload runs once the loop is free.
  w.clock.AdvanceBy(0);
  // The tablets still work after whatever the message did.
  w.usb.Deliver(AgentWorld::kLocations[0], {{FakeTabletTree::Cookie(1, 1), 1}});
  w.usb.Deliver(AgentWorld::kLocations[0], {{FakeTabletTree::Cookie(1, 1), 0}});
  if (!AgentWorld::Device(0) || !AgentWorld::Device(1)) AgentWorld::Abort("a message detached a tablet");
  w.CheckReleased();
  w.Forget();
  return 0;
}
