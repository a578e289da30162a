#include "BoardModulateXml.h"

void BoardModulateXml::SetWithDic(const PlistDict& dic) {
  m_Dic = dic;
  if (const PlistArray* mask = plist::ArrayAt(dic, "ModulateMask")) m_ModulatMask.SetWithArray(mask);
  if (const PlistDict* region = plist::DictAt(dic, "ModulateRegion")) m_ModulateRegion.SetWithDic(*region);
}

void BoardModulateXml::ReloadData() {
  m_Dic["ModulateMask"] = m_ModulatMask.GetDicArray();
  m_Dic["ModulateRegion"] = m_ModulateRegion.GetDic();
}

const PlistDict& BoardModulateXml::GetDic() {
  ReloadData();
  return m_Dic;
}
