#include "settings/DeviceItem.h"

#include "MyFileManager.h"

namespace settings {

void DeviceItem::SetDeviceID(int32_t deviceID) {
  m_lDeviceID = deviceID;
  // A tablet without a shipped description (one the kernel drives) has a generated one.
  for (const std::string& path : {locations_.DeviceUIPath(deviceID), locations_.GeneratedDeviceUIPath(deviceID)}) {
    if (!MyFileManager::FileExists(MyFileManager::ExpandTilde(path))) continue;
    m_DeviceUIXml.LoadXmlFile(path);
    return;
  }
}

}  // namespace settings
