/*
 * Takes the keyboard document's dictionary apart into a raw data type and profiles, and merges
 * both back into the kept copy when it is asked for, so keys it does not know survive.
 */
#include "KeyboardXml.h"

void KeyboardXml::SetWithDic(const PlistDict& dic) {
  m_KeyboardDic = dic;
  plist::ReadInt(m_KeyboardDic, "RawDataType", m_RawDataType);
  auto it = m_KeyboardDic.find("Profile");
  if (it == m_KeyboardDic.end()) return;
  m_Profiles.LoadXmlWithArray(it->second.AsArray());
  if (const ProfileXml* first = FirstProfile()) m_ButtonNum = first->GetButtonCount();
}

void KeyboardXml::ReloadData() {
  m_KeyboardDic.insert_or_assign("Profile", PlistValue(m_Profiles.GetProfileDicArray()));
  m_KeyboardDic.insert_or_assign("RawDataType", PlistValue(m_RawDataType));
}

const PlistDict& KeyboardXml::GetKeyboardDic() {
  ReloadData();
  return m_KeyboardDic;
}
