/*
 * Keeps a region, an area mode and a monitor index, loaded from a dictionary and merged back into
 * it by GetScreenMappingDic.
 */
#include "ScreenMappingXml.h"

#include "ReadMappingNumber.h"

void ScreenMappingXml::SetWithDic(const PlistDict& dic) {
  m_ScreenMappingDic = dic;
  if (const PlistDict* region = plist::DictAt(dic, "Region")) m_RegionXml.SetRegionWithDic(*region);
  SetAreaMode(ReadMappingString(dic, "AreaMode"));
  plist::ReadInt(dic, "AreaMonitorIndex", m_MonitorIndex);
}

void ScreenMappingXml::SetAreaMode(const std::optional<std::string>& mode) {
  if (mode) m_AreaMode = *mode;
}

void ScreenMappingXml::ReloadData() {
  // GetRegionDic refreshes the region's own dictionary first, so edges edited since loading are
  // included.
  m_ScreenMappingDic["Region"] = m_RegionXml.GetRegionDic();
  m_ScreenMappingDic["AreaMode"] = m_AreaMode;
  m_ScreenMappingDic["AreaMonitorIndex"] = m_MonitorIndex;
}

const PlistDict& ScreenMappingXml::GetScreenMappingDic() {
  ReloadData();
  return m_ScreenMappingDic;
}
