#include "TabletMappingXml.h"

#include "ReadMappingNumber.h"

void TabletMappingXml::SetWithDic(const PlistDict& dic) {
  m_TabletMappingDic = dic;
  if (const PlistDict* region = plist::DictAt(dic, "Region")) m_RegionXml.SetRegionWithDic(*region);
  if (const PlistDict* size = plist::DictAt(dic, "Size")) m_SizeXml.SetSizeWithDic(*size);
  if (const PlistDict* dpi = plist::DictAt(dic, "RelativeDPI")) m_RelativeDPIXml.SetRelativeDPIWithDic(*dpi);
  SetAreaMode(ReadMappingString(dic, "AreaMode"));
  SetDirectionMode(ReadMappingString(dic, "DirectionMode"));
}

void TabletMappingXml::SetAreaMode(const std::optional<std::string>& mode) {
  if (mode) m_AreaMode = *mode;
}

void TabletMappingXml::SetDirectionMode(const std::optional<std::string>& mode) {
  if (mode) m_DirectionMode = *mode;
}

void TabletMappingXml::ReloadData() {
  m_TabletMappingDic["Region"] = m_RegionXml.GetRegionDic();
  m_TabletMappingDic["Size"] = m_SizeXml.GetSizeDic();
  m_TabletMappingDic["RelativeDPI"] = m_RelativeDPIXml.GetRelativeDPIDic();
  m_TabletMappingDic["AreaMode"] = m_AreaMode;
  m_TabletMappingDic["DirectionMode"] = m_DirectionMode;
}

const PlistDict& TabletMappingXml::GetTabletMappingDic() {
  ReloadData();
  return m_TabletMappingDic;
}
