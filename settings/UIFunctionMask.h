#pragma once

#include <string>
#include <string_view>

#include "PlistValue.h"

namespace settings {

// The functions that may be chosen for one button: {"Group", "Name"} entries, where the name
// "All" admits the whole group and "~" followed by a name excludes that one function.
// An empty group or name stands for a missing one.
class UIFunctionMask {
 public:
  void SetWithArray(const PlistArray& array) { m_FunctionMask = array; }
  const PlistArray& GetArray() const { return m_FunctionMask; }
  int GetFuncMaskCount() const { return static_cast<int>(m_FunctionMask.size()); }
  // Empty when the position is out of range or the entry has no such string.
  std::string GetFunctionGroupAtIndex(int index) const;
  std::string GetFunctionNameAtIndex(int index) const;
  // Position of the first entry with exactly this group and name; -1 otherwise.
  int FindFunctionMaskIndex(std::string_view group, std::string_view name) const;
  bool HaveFunctionMask(std::string_view group, std::string_view name) const;
  void AddFunctionMask(std::string_view group, std::string_view name);
  // A position out of range is ignored.
  void RemoveFunctionMaskAtIndex(int index);

 private:
  PlistArray m_FunctionMask;
};

}  // namespace settings
