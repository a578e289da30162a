#include "ModulateRegionXml.h"

std::array<std::pair<const char*, RegionXml*>, 4> ModulateRegionXml::Sides() {
  return {{{"LeftSide", &m_LeftSide}, {"RightSide", &m_RightSide}, {"TopSide", &m_TopSide}, {"BottomSide", &m_BottomSide}}};
}

void ModulateRegionXml::SetWithDic(const PlistDict& dic) {
  m_Dic = dic;
  if (const PlistArray* mask = plist::ArrayAt(dic, "ModulateMask")) m_ModulateMask.SetWithArray(mask);
  for (const auto& [key, region] : Sides()) {
    const PlistDict* side = plist::DictAt(dic, key);
    const PlistDict* rect = side ? plist::DictAt(*side, "Region") : nullptr;
    if (rect) region->SetRegionWithDic(*rect);
  }
}

void ModulateRegionXml::ReloadData() {
  m_Dic["ModulateMask"] = m_ModulateMask.GetDicArray();
  for (const auto& [key, region] : Sides()) {
    if (m_ModulateMask.HaveSide(key)) m_Dic[key] = PlistDict{{"Region", region->GetRegionDic()}};
  }
}

const PlistDict& ModulateRegionXml::GetDic() {
  ReloadData();
  return m_Dic;
}
