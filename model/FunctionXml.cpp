/*
 * Keeps a function's four strings in fields and mirrors them into a dictionary. The fields lead:
 * ReloadData writes them over the dictionary, and GetFuncDic does so before answering.
 */
#include "FunctionXml.h"

namespace {

void ReadOrClear(const PlistDict& dic, std::string_view key, std::string& out) {
  // Clearing keeps the previous function's text from staying behind when an object is read again.
  if (!plist::ReadString(dic, key, out)) out.clear();
}

}  // namespace

void FunctionXml::SetFuncWithDic(const PlistDict& dic) {
  m_FuncDic = dic;
  ReadOrClear(m_FuncDic, "Group", m_FuncGroup);
  ReadOrClear(m_FuncDic, "Name", m_FuncName);
  ReadOrClear(m_FuncDic, "Param1", m_Param1);
  ReadOrClear(m_FuncDic, "Param2", m_Param2);
}

void FunctionXml::SetFun(std::string_view group, std::string_view name, std::string_view param1,
                         std::string_view param2) {
  // Extra keys from an earlier SetFuncWithDic would otherwise outlive the function they came with.
  m_FuncDic.clear();
  m_FuncGroup = group;
  m_FuncName = name;
  m_Param1 = param1;
  m_Param2 = param2;
  ReloadData();
}

void FunctionXml::ReloadData() {
  // In place: the dictionary is refreshed on every forwarded press.
  plist::WriteString(m_FuncDic, "Group", m_FuncGroup);
  plist::WriteString(m_FuncDic, "Name", m_FuncName);
  plist::WriteString(m_FuncDic, "Param1", m_Param1);
  plist::WriteString(m_FuncDic, "Param2", m_Param2);
}

const PlistDict& FunctionXml::GetFuncDic() {
  ReloadData();
  return m_FuncDic;
}

bool FunctionXml::GetFuncParam(std::string* param1, std::string* param2) const {
  // Checked before either copy, so a refused call changes neither output.
  if (!param1 || !param2) return false;
  *param1 = m_Param1;
  *param2 = m_Param2;
  return true;
}
