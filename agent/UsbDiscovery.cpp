#include "UsbDiscovery.h"

#include "AgentGlobals.h"
#include "AgentLog.h"

void MyUSBDeviceAdd(const UsbDeviceInfo& info) {
  if (!g_DeviceXml || !g_DeviceXml->HaveDevice(info.vendorID, info.productID)) return;
  LogAbove(7, Log::Sink::System, "add vid=%d pid=%d", info.vendorID, info.productID);
}

void MyUSBDeviceRemove(uint32_t locationID) {
  LogAbove(4, Log::Sink::Err, "Raw device removed.");
  (void)locationID;
}
