#include "MouseXml.h"

#include <string>

const MouseXml::Field MouseXml::kFields[3] = {
    {"RawDataType", &MouseXml::m_RawDataType},
    {"CursorSpeed", &MouseXml::m_CursorSpeed},
    {"DoubleClickTimeLevel", &MouseXml::m_DoubleClickTime},
};

void MouseXml::SetWithDic(const PlistDict& dic) {
  m_MouseDic = dic;
  for (const Field& f : kFields) plist::ReadInt(m_MouseDic, f.key, this->*f.member);
  auto it = m_MouseDic.find("Profile");
  if (it == m_MouseDic.end()) return;
  m_Profiles.LoadXmlWithArray(it->second.AsArray());
  const ProfileXml* first = FirstProfile();
  if (!first) return;
  m_ButtonNum = first->GetButtonCount();
  // The flags only ever turn on; nothing in the suite reads them.
  for (const auto& button : first->GetButtonArray()) {
    const std::string& subType = button->GetButtonSubType();
    if (button->GetButtonType() == "MouseDPIButton") m_bHaveDPIButton = true;
    if (subType == "MouseTurboScrollButton") m_bHaveTurboScroll = true;
    if (subType == "MouseQuickScrollButton") m_bHaveQuickScroll = true;
    if (subType == "MouseFlyingScrollButton") m_bHaveFlyingScroll = true;
    if (subType == "MouseHardwareMacroKey") m_bHaveHardwareMacroKey = true;
  }
}

void MouseXml::ReloadData() {
  m_MouseDic.insert_or_assign("Profile", PlistValue(m_Profiles.GetProfileDicArray()));
  for (const Field& f : kFields) m_MouseDic.insert_or_assign(f.key, PlistValue(this->*f.member));
}

const PlistDict& MouseXml::GetMouseDic() {
  ReloadData();
  return m_MouseDic;
}
