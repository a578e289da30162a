#include "PenXml.h"

const PenXml::Field PenXml::kFields[5] = {
    {"RawDataType", &PenXml::m_RawDataType},
    {"PressureSensitivity", &PenXml::m_PressureSensitivity},
    {"RelativeSpeed", &PenXml::m_RelativeSpeed},
    {"RelativeSpeedDataType", &PenXml::m_RelativeSpeedDataType},
    {"RelativeSpeedAdjustValue", &PenXml::m_RelativeSpeedAdjustValue},
};

void PenXml::SetWithDic(const PlistDict& dic) {
  // "Profile" is written afresh from the profile records whenever the dictionary is read,
  // so it is not copied. `dic` may be this document's own dictionary: read it before replacing.
  PlistDict kept;
  for (const auto& [key, value] : dic)
    if (key != "Profile") kept.emplace_hint(kept.end(), key, value);
  if (auto it = dic.find("Profile"); it != dic.end()) m_Profiles.LoadXmlWithArray(it->second.AsArray());
  m_PenDic = std::move(kept);
  for (const Field& f : kFields) plist::ReadInt(m_PenDic, f.key, this->*f.member);
  // A mode of another type cannot be a mode; the previous one stays.
  if (auto it = m_PenDic.find("Mode"); it != m_PenDic.end() && it->second.IsString()) m_Mode = *it->second.AsString();
  if (const ProfileXml* first = FirstProfile()) m_ButtonNum = first->GetButtonCount();
}

void PenXml::ReloadData() {
  m_PenDic.insert_or_assign("Profile", PlistValue(m_Profiles.GetProfileDicArray()));
  for (const Field& f : kFields) m_PenDic.insert_or_assign(f.key, PlistValue(this->*f.member));
  m_PenDic.insert_or_assign("Mode", PlistValue(m_Mode));
}

const PlistDict& PenXml::GetPenDic() {
  ReloadData();
  return m_PenDic;
}
