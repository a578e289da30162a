#include "TouchScrollXml.h"

void TouchScrollXml::SetWithDic(const PlistDict& dic) {
  m_Dic = dic;
  plist::ReadInt(m_Dic, "ButtonIndex", m_ButtonIndex);
  plist::ReadInt(m_Dic, "TouchScrollModel", m_TouchScrollModel);
  plist::ReadInt(m_Dic, "ProfileNumber", m_ProfileNumber);
}

void TouchScrollXml::ReloadData() {
  m_Dic.insert_or_assign("TouchScrollModel", PlistValue(m_TouchScrollModel));
  m_Dic.insert_or_assign("ButtonIndex", PlistValue(m_ButtonIndex));
  m_Dic.insert_or_assign("ProfileNumber", PlistValue(m_ProfileNumber));
}

const PlistDict& TouchScrollXml::GetDic() {
  ReloadData();
  return m_Dic;
}
