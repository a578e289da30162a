#include "DeviceMessages.h"

#include "AgentGlobals.h"
#include "DIController.h"

namespace {
void PostDeviceMessage(const char* baseName, uint32_t deviceID) {
  if (!g_Platform) return;
  PlistDict info;
  info.emplace("DeviceID", PlistValue(static_cast<int32_t>(deviceID)));
  g_Platform->notifications.Post(AgentNotificationName(baseName), info);
}
}  // namespace

void PostDeviceAddMessage(uint32_t deviceID) { PostDeviceMessage("T_Interface_AddDevice", deviceID); }
void PostDeviceRemoveMessage(uint32_t deviceID) { PostDeviceMessage("T_Interface_RemoveDevice", deviceID); }
