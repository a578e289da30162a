#include "UIShowEnableXml.h"

namespace settings {

namespace {

// Yes only for the string "True" (or a real true); "true", "YES" and absence are no.
bool IsTrue(const PlistDict& dic, std::string_view key) {
  auto it = dic.find(key);
  if (it == dic.end()) return false;
  if (const std::string* text = it->second.AsString()) return *text == "True";
  return it->second.IsBool() && it->second.BoolValue();
}

}  // namespace

void UIShowEnableXml::SetWithDic(const PlistDict& dic) {
  m_Dic = dic;
  m_bSetDic = true;
  m_bShow = IsTrue(m_Dic, "Show");
  m_bEnable = IsTrue(m_Dic, "Enable");
}

void UIShowEnableXml::ReloadData() {
  plist::WriteString(m_Dic, "Show", plist::FlagString(m_bShow));
  plist::WriteString(m_Dic, "Enable", plist::FlagString(m_bEnable));
}

}  // namespace settings
