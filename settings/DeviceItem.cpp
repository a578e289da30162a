#include "settings/DeviceItem.h"

#include "MyFileManager.h"

namespace settings {

void DeviceItem::SetDeviceID(int32_t deviceID) {
  m_lDeviceID = deviceID;
  const std::string path = m_Locations.DeviceUIPath(deviceID);
  if (MyFileManager::FileExists(MyFileManager::ExpandTilde(path))) m_DeviceUIXml.LoadXmlFile(path);
}

}  // namespace settings
