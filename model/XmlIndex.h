#pragma once

#include <string_view>

// Function index and language-key lookups of the settings application's menus. An empty
// view stands for nil, both as an argument and as an answer.
class XmlIndex {
 public:
  // group position * 256 + name position; 0 for group "All"; -1 when either is empty or
  // not in the catalogue.
  static int FunctionXmlToIndex(std::string_view group, std::string_view name);
  static std::string_view IndexToFunctionGroup(int index);
  static std::string_view IndexToFunctionName(int index);
  static std::string_view FindLanguageKeyFuncName(std::string_view name);
  static std::string_view FindLanguageKeyFuncGroup(std::string_view group);
};
