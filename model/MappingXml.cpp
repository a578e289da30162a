/*
 * Splits a mapping dictionary among its screen, tablet and board parts and puts it together again
 * from them.
 */
#include "MappingXml.h"

#include "ReadMappingNumber.h"

void MappingXml::SetWithDic(const PlistDict& dic) {
  m_MappingDic = dic;
  // A section missing from dic leaves its part with the values it already had.
  if (const PlistDict* screen = plist::DictAt(dic, "Screen")) m_ScreenXml.SetWithDic(*screen);
  if (const PlistDict* tablet = plist::DictAt(dic, "Tablet")) m_TabletXml.SetWithDic(*tablet);
  if (const PlistDict* modulate = plist::DictAt(dic, "BoardModulate")) m_BoardModulateXml.SetWithDic(*modulate);
  if (auto type = ReadMappingString(dic, "BoardType")) m_BoardType = *type;
}

void MappingXml::ReloadData() {
  m_MappingDic["Screen"] = m_ScreenXml.GetScreenMappingDic();
  m_MappingDic["Tablet"] = m_TabletXml.GetTabletMappingDic();
  // An empty type means none has been read, so a document without the key does not gain one on
  // save.
  if (!m_BoardType.empty()) m_MappingDic["BoardType"] = m_BoardType;
  // Only a modulating board owns its strips; any other keeps the entry as read.
  if (m_BoardType == "BoardModulate") m_MappingDic["BoardModulate"] = m_BoardModulateXml.GetDic();
}

const PlistDict& MappingXml::GetMappingDic() {
  ReloadData();
  return m_MappingDic;
}
