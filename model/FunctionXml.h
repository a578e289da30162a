#pragma once

#include <string>
#include <string_view>

#include "PlistValue.h"

// The function bound to a button: a group, a name and two string parameters.
// A string read as missing is held as the empty string and written back so.
class FunctionXml {
 public:
  void SetFuncWithDic(const PlistDict& dic);
  // Leaves exactly the four keys, whatever the dictionary held before.
  void SetFun(std::string_view group, std::string_view name, std::string_view param1, std::string_view param2);
  void SetFuncParam1(std::string_view param1) { m_Param1 = param1; }
  void SetFuncParam2(std::string_view param2) { m_Param2 = param2; }

  void ReloadData();
  const PlistDict& GetFuncDic();

  const std::string& GetFuncGroup() const { return m_FuncGroup; }
  const std::string& GetFuncName() const { return m_FuncName; }
  const std::string& GetFuncParam1() const { return m_Param1; }
  const std::string& GetFuncParam2() const { return m_Param2; }
  // A function without a group or name never matches.
  bool IsSameGroup(std::string_view group) const { return !m_FuncGroup.empty() && m_FuncGroup == group; }
  bool IsSameFuncName(std::string_view name) const { return !m_FuncName.empty() && m_FuncName == name; }
  // Copies both parameters; false when an output is missing.
  bool GetFuncParam(std::string* param1, std::string* param2) const;

 private:
  PlistDict m_FuncDic;
  std::string m_FuncGroup;
  std::string m_FuncName;
  std::string m_Param1;
  std::string m_Param2;
};
