#pragma once

#include <string>
#include <string_view>

#include "PlistValue.h"

namespace settings {

// The main window's tabs of one device, in order: {"TabView": tab name} entries.
class UIMenuXml {
 public:
  void SetWithArray(const PlistArray& array) { m_MenuArray = array; }
  const PlistArray& GetArray() const { return m_MenuArray; }
  int GetMenuCount() const { return static_cast<int>(m_MenuArray.size()); }
  // The entry's tab name; empty out of range or when the entry names none.
  std::string GetMenuAtIndex(int index) const;
  // Position of the first entry with this tab name; -1 for none or an empty name.
  int FindMenu(std::string_view tabName) const;
  bool HaveMenu(std::string_view tabName) const { return FindMenu(tabName) >= 0; }

 private:
  PlistArray m_MenuArray;
};

}  // namespace settings
