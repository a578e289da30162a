/*
 * Reads the text settings from a dictionary into fields and writes them back over that same
 * dictionary. Keys not handled here therefore survive a load and save.
 */
#include "FunctionSetXml.h"

void FunctionSetXml::SetWithDic(const PlistDict& dic) {
  m_FunctionSetDic = dic;
  if (auto show = m_FunctionSetDic.find("ShowStr"); show != m_FunctionSetDic.end()) {
    // Only the exact word switches the text on; "true" or a number does not.
    const std::string* text = show->second.AsString();
    // A value that is not a string switches the text off, while a missing key leaves the flag as
    // it was.
    m_bShowStr = text && *text == plist::FlagString(true);
  }
  plist::ReadInt(m_FunctionSetDic, "StrSize", m_StrSize);
  if (const PlistDict* color = plist::DictAt(m_FunctionSetDic, "StrColor")) m_Color.SetColorWithDic(*color);
}

void FunctionSetXml::ReloadData() {
  m_FunctionSetDic.insert_or_assign("StrColor", PlistValue(m_Color.GetColorDic()));
  m_FunctionSetDic.insert_or_assign("StrSize", PlistValue(m_StrSize));
  m_FunctionSetDic.insert_or_assign("ShowStr", PlistValue(plist::FlagString(m_bShowStr)));
}

const PlistDict& FunctionSetXml::GetFunctionSetDic() {
  ReloadData();
  return m_FunctionSetDic;
}
