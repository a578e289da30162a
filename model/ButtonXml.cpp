#include "ButtonXml.h"

void ButtonXml::SetButtonWithDic(const PlistDict* dic) {
  m_ButtonDic.clear();
  if (!dic) return;
  // "Function" is written afresh from the function record whenever the dictionary is read.
  for (const auto& [key, value] : *dic)
    if (key != "Function") m_ButtonDic.emplace_hint(m_ButtonDic.end(), key, value);
  if (!plist::ReadString(m_ButtonDic, "Type", m_ButtonType)) m_ButtonType.clear();
  if (!plist::ReadString(m_ButtonDic, "SubType", m_ButtonSubType)) m_ButtonSubType.clear();
  if (const PlistDict* function = plist::DictAt(*dic, "Function")) m_FuncXml.SetFuncWithDic(*function);
  plist::ReadInt(m_ButtonDic, "Index", m_ButtonIndex);
  plist::ReadInt(m_ButtonDic, "SubIndex", m_ButtonSubIndex);
  plist::ReadInt(m_ButtonDic, "Value", m_ButtonValue);
}

void ButtonXml::SetButton(const PlistDict* funcDic, int32_t index, std::string_view type, int32_t subIndex,
                          std::string_view subType, int32_t value) {
  m_ButtonDic.clear();
  m_FuncXml.SetFuncWithDic(funcDic ? *funcDic : PlistDict{});
  m_ButtonIndex = index;
  m_ButtonType = type;
  m_ButtonSubIndex = subIndex;
  m_ButtonSubType = subType;
  m_ButtonValue = value;
  ReloadData();
}

void ButtonXml::ReloadData() {
  m_ButtonDic.insert_or_assign("Function", PlistValue(m_FuncXml.GetFuncDic()));
  m_ButtonDic.insert_or_assign("Index", PlistValue(m_ButtonIndex));
  m_ButtonDic.insert_or_assign("Type", PlistValue(m_ButtonType));
  m_ButtonDic.insert_or_assign("SubIndex", PlistValue(m_ButtonSubIndex));
  m_ButtonDic.insert_or_assign("SubType", PlistValue(m_ButtonSubType));
  m_ButtonDic.insert_or_assign("Value", PlistValue(m_ButtonValue));
}

const PlistDict& ButtonXml::GetButtonDic() {
  ReloadData();
  return m_ButtonDic;
}
