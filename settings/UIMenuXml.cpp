#include "UIMenuXml.h"

#include "PlistStrings.h"

namespace settings {

std::string UIMenuXml::GetMenuAtIndex(int index) const {
  return StringInEntry(m_MenuArray, index, "TabView");
}

int UIMenuXml::FindMenu(std::string_view tabName) const {
  if (tabName.empty()) return -1;
  for (size_t i = 0; i < m_MenuArray.size(); ++i) {
    const std::string* name = StringIn(m_MenuArray[i], "TabView");
    if (name && *name == tabName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace settings
