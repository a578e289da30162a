#include "TMouseXml.h"

const TMouseXml::Field TMouseXml::kFields[6] = {
    {"RawDataType", &TMouseXml::m_RawDataType},
    {"RelativeSpeed", &TMouseXml::m_RelativeSpeed},
    {"VScrollLevel", &TMouseXml::m_VScrollLevel},
    {"HScrollLevel", &TMouseXml::m_HScrollLevel},
    {"RelativeSpeedDataType", &TMouseXml::m_RelativeSpeedDataType},
    {"RelativeSpeedAdjustValue", &TMouseXml::m_RelativeSpeedAdjustValue},
};

void TMouseXml::SetWithDic(const PlistDict& dic) {
  m_TMouseDic = dic;
  for (const Field& f : kFields) plist::ReadInt(m_TMouseDic, f.key, this->*f.member);
  // A mode of another type cannot be a mode; the previous one stays.
  if (auto it = m_TMouseDic.find("Mode"); it != m_TMouseDic.end() && it->second.IsString())
    m_Mode = *it->second.AsString();
  if (auto it = m_TMouseDic.find("Profile"); it != m_TMouseDic.end()) m_Profiles.LoadXmlWithArray(it->second.AsArray());
  // The wheel flags describe the profiles now held, so a document reused for another
  // device does not keep the previous device's wheels.
  m_bHaveVScroll = false;
  m_bHaveHScroll = false;
  const ProfileXml* first = FirstProfile();
  if (!first) return;
  m_ButtonNum = first->GetButtonCount();
  for (const auto& button : first->GetButtonArray()) {
    if (button->GetButtonType() == "TMouseVerticalScroll") m_bHaveVScroll = true;
    if (button->GetButtonType() == "TMouseHorizontalScroll") m_bHaveHScroll = true;
  }
}

void TMouseXml::ReloadData() {
  m_TMouseDic.insert_or_assign("Profile", PlistValue(m_Profiles.GetProfileDicArray()));
  for (const Field& f : kFields) m_TMouseDic.insert_or_assign(f.key, PlistValue(this->*f.member));
  m_TMouseDic.insert_or_assign("Mode", PlistValue(m_Mode));
}

const PlistDict& TMouseXml::GetTMouseDic() {
  ReloadData();
  return m_TMouseDic;
}
