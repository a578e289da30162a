#include "BoardXml.h"

void BoardXml::SetWithDic(const PlistDict& dic) {
  m_BoardDic = dic;
  plist::ReadInt(m_BoardDic, "RawDataType", m_RawDataType);
  auto profiles = m_BoardDic.find("Profile");
  partsRead_ = profiles != m_BoardDic.end();
  if (!partsRead_) return;
  m_Profiles.LoadXmlWithArray(profiles->second.AsArray());
  if (auto it = m_BoardDic.find("SoftButtonType"); it != m_BoardDic.end() && it->second.IsString())
    m_SoftButtonType = *it->second.AsString();
  if (const PlistDict* adjust = plist::DictAt(m_BoardDic, "ScrollAdjust")) m_ScrollAdjust.SetAdjustWithDic(*adjust);
  if (m_BoardDic.contains("ScrollTypeArray")) m_ScrollTypeArray.SetWithArray(plist::ArrayAt(m_BoardDic, "ScrollTypeArray"));
  if (m_BoardDic.contains("SoftButtonBarPosition"))
    m_SoftButtonBarArray.SetWithArray(plist::ArrayAt(m_BoardDic, "SoftButtonBarPosition"));
  if (m_BoardDic.contains("TouchScroll")) m_TouchScrollArray.SetWithArray(plist::ArrayAt(m_BoardDic, "TouchScroll"));
  if (const ProfileXml* first = FirstProfile()) m_TotalButtonNum = first->GetButtonCount();
}

void BoardXml::ReloadData() {
  m_BoardDic.insert_or_assign("Profile", PlistValue(m_Profiles.GetProfileDicArray()));
  m_BoardDic.insert_or_assign("RawDataType", PlistValue(m_RawDataType));
  if (!partsRead_) return;
  if (!m_SoftButtonType.empty()) m_BoardDic.insert_or_assign("SoftButtonType", PlistValue(m_SoftButtonType));
  m_BoardDic.insert_or_assign("ScrollAdjust", PlistValue(m_ScrollAdjust.GetAdjustDic()));
  m_BoardDic.insert_or_assign("ScrollTypeArray", PlistValue(m_ScrollTypeArray.GetDicArray()));
  if (m_SoftButtonBarArray.SoftButtonCount() > 0)
    m_BoardDic.insert_or_assign("SoftButtonBarPosition", PlistValue(m_SoftButtonBarArray.GetDicArray()));
  if (m_TouchScrollArray.GetTouchScrollCount() > 0)
    m_BoardDic.insert_or_assign("TouchScroll", PlistValue(m_TouchScrollArray.GetDicArray()));
}

const PlistDict& BoardXml::GetBoardDic() {
  ReloadData();
  return m_BoardDic;
}
