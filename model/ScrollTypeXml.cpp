/*
 * Loads a scroll control from a dictionary, writes it back on request, and decides from a flag
 * array whether the control is affected.
 */
#include "ScrollTypeXml.h"

void ScrollTypeXml::SetWithDic(const PlistDict& dic) {
  m_Dic = dic;
  plist::ReadInt(m_Dic, "ButtonIndex", m_ButtonIndex);
  if (!plist::ReadString(m_Dic, "ScrollType", m_ScrollType)) m_ScrollType.clear();
  // An absent key keeps the channels of an earlier load, whereas an absent type is cleared.
  if (m_Dic.contains("ScrollParseIndex")) m_ScrollParseIndexArray.SetWithArray(plist::ArrayAt(m_Dic, "ScrollParseIndex"));
}

void ScrollTypeXml::ReloadData() {
  m_Dic.insert_or_assign("ScrollParseIndex", PlistValue(m_ScrollParseIndexArray.GetDicArray()));
  m_Dic.insert_or_assign("ButtonIndex", PlistValue(m_ButtonIndex));
  m_Dic.insert_or_assign("ScrollType", PlistValue(m_ScrollType));
}

const PlistDict& ScrollTypeXml::GetDic() {
  ReloadData();
  return m_Dic;
}

bool ScrollTypeXml::DataChange(int32_t rawDataType, const int32_t* flags, int32_t count) const {
  if (!flags) return false;
  const int32_t n = m_ScrollParseIndexArray.GetCountOfParseIndex();
  for (int32_t i = 0; i < n; ++i) {
    int32_t p = m_ScrollParseIndexArray.GetParseIndexValueAtindex(i);
    // The bounds come before the read: with count 4 and channels 7 and 2, 7 is skipped and
    // flags[2] decides.
    if (p >= 0 && p < count && flags[p] != 0) return true;
  }
  return false;
}
