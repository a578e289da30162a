#pragma once

#include <string>

#include "PlistValue.h"
#include "UIMenuXml.h"

namespace settings {

// Stand-in until the device descriptions land: name and tabs of a "DeviceUI.xml".
class UIXml {
 public:
  bool LoadXmlFile(const std::string& path);
  const std::string& GetDeviceName() const { return m_DeviceName; }
  const UIMenuXml& GetUIMenu() const { return m_UIMenu; }

 private:
  UIMenuXml m_UIMenu;
  std::string m_DeviceName;
};

}  // namespace settings
