#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "FunctionXml.h"
#include "PlistValue.h"

// One button of a profile, identified by its ("Index", "Type") pair, with its function.
class ButtonXml {
 public:
  // nullptr empties the record's dictionary and keeps the rest.
  void SetButtonWithDic(const PlistDict* dic);
  void SetButton(const PlistDict* funcDic, int32_t index, std::string_view type, int32_t subIndex,
                 std::string_view subType, int32_t value);

  void ReloadData();
  const PlistDict& GetButtonDic();

  FunctionXml& GetFunctionXml() { return m_FuncXml; }
  const FunctionXml& GetFunctionXml() const { return m_FuncXml; }
  int32_t GetButtonIndex() const { return m_ButtonIndex; }
  const std::string& GetButtonType() const { return m_ButtonType; }
  int32_t GetButtonSubIndex() const { return m_ButtonSubIndex; }
  const std::string& GetButtonSubType() const { return m_ButtonSubType; }
  int32_t GetButtonValue() const { return m_ButtonValue; }
  void SetButtonValue(int32_t value) { m_ButtonValue = value; }

  // A button without a type is never the one asked for.
  bool IsSameButton(int32_t index, std::string_view type) const {
    return !m_ButtonType.empty() && m_ButtonIndex == index && m_ButtonType == type;
  }

 private:
  PlistDict m_ButtonDic;
  FunctionXml m_FuncXml;
  int32_t m_ButtonIndex = 0;
  int32_t m_ButtonSubIndex = 0;
  std::string m_ButtonType;
  std::string m_ButtonSubType;
  int32_t m_ButtonValue = 0;
};
