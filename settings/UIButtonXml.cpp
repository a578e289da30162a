#include "UIButtonXml.h"

namespace settings {

namespace {

// Absent means no; any value other than the string "False" (or a real false) means yes.
bool YesUnlessFalse(const PlistDict& dic, std::string_view key) {
  auto it = dic.find(key);
  if (it == dic.end()) return false;
  if (it->second.IsBool()) return it->second.BoolValue();
  const std::string* text = it->second.AsString();
  return !text || *text != "False";
}

// A number, or a string with a decimal number; other types leave out unchanged.
void ReadNumber(const PlistDict& dic, std::string_view key, int32_t& out) {
  auto it = dic.find(key);
  if (it != dic.end() && (it->second.IsNumber() || it->second.IsString()))
    out = static_cast<int32_t>(it->second.IntValue());
}

}  // namespace

void UIButtonXml::SetWithDic(const PlistDict& dic) {
  // Copied first: the dictionary may be this button's own.
  PlistDict copy = dic;
  *this = UIButtonXml();
  m_ButtonDic = std::move(copy);
  plist::ReadString(m_ButtonDic, "Bitmap", m_BitmapPath);
  m_bEnable = YesUnlessFalse(m_ButtonDic, "Enable");
  ReadNumber(m_ButtonDic, "Index", m_ButtonIndex);
  plist::ReadString(m_ButtonDic, "Type", m_ButtonType);
  m_bShow = YesUnlessFalse(m_ButtonDic, "Show");
  ReadNumber(m_ButtonDic, "UIIndex", m_UIIndex);
  if (const PlistArray* mask = plist::ArrayAt(m_ButtonDic, "FunctionMask")) {
    m_FunctionMask.emplace();
    m_FunctionMask->SetWithArray(*mask);
  }
}

}  // namespace settings
