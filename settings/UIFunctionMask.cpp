#include "UIFunctionMask.h"

#include "PlistStrings.h"

namespace settings {

std::string UIFunctionMask::GetFunctionGroupAtIndex(int index) const {
  return StringInEntry(m_FunctionMask, index, "Group");
}

std::string UIFunctionMask::GetFunctionNameAtIndex(int index) const {
  return StringInEntry(m_FunctionMask, index, "Name");
}

int UIFunctionMask::FindFunctionMaskIndex(std::string_view group, std::string_view name) const {
  for (size_t i = 0; i < m_FunctionMask.size(); ++i) {
    const std::string* entryGroup = StringIn(m_FunctionMask[i], "Group");
    const std::string* entryName = StringIn(m_FunctionMask[i], "Name");
    if (entryGroup && entryName && *entryGroup == group && *entryName == name) return static_cast<int>(i);
  }
  return -1;
}

bool UIFunctionMask::HaveFunctionMask(std::string_view group, std::string_view name) const {
  if (group.empty() || name.empty() || m_FunctionMask.empty()) return false;
  bool wholeGroup = false;
  bool excluded = false;
  for (const PlistValue& entry : m_FunctionMask) {
    const std::string* entryGroup = StringIn(entry, "Group");
    if (!entryGroup || *entryGroup != group) continue;
    const std::string* entryName = StringIn(entry, "Name");
    if (!entryName) continue;
    // An explicit entry wins over an exclusion met before or after it.
    if (*entryName == name || name == "All") return true;
    if (*entryName == "All") wholeGroup = true;
    if (entryName->size() > 1 && entryName->front() == '~' && std::string_view(*entryName).substr(1) == name)
      excluded = true;
  }
  return wholeGroup && !excluded;
}

void UIFunctionMask::AddFunctionMask(std::string_view group, std::string_view name) {
  m_FunctionMask.emplace_back(PlistDict{{"Group", PlistValue(group)}, {"Name", PlistValue(name)}});
}

void UIFunctionMask::RemoveFunctionMaskAtIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_FunctionMask.size()) return;
  m_FunctionMask.erase(m_FunctionMask.begin() + index);
}

}  // namespace settings
