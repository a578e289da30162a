#include "SoftButtonBarPositionXml.h"

void SoftButtonBarPositionXml::SetWithDic(const PlistDict& dic) {
  m_Dic = dic;
  if (const PlistDict* region = plist::DictAt(m_Dic, "Region")) m_Region.SetRegionWithDic(*region);
  plist::ReadInt(m_Dic, "SoftButtonIndex", m_SoftButtonIndex);
}

void SoftButtonBarPositionXml::ReloadData() {
  m_Dic.insert_or_assign("Region", PlistValue(m_Region.GetRegionDic()));
  m_Dic.insert_or_assign("SoftButtonIndex", PlistValue(m_SoftButtonIndex));
}

const PlistDict& SoftButtonBarPositionXml::GetDic() {
  ReloadData();
  return m_Dic;
}

