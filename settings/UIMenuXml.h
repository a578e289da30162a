#pragma once

#include <string>
#include <string_view>

#include "PlistValue.h"

namespace settings {

// Stand-in until the device descriptions land: the main window's tabs of one device.
class UIMenuXml {
 public:
  void SetWithArray(const PlistArray& array) { m_MenuArray = array; }
  int GetMenuCount() const { return static_cast<int>(m_MenuArray.size()); }
  std::string GetMenuAtIndex(int index) const;
  int FindMenu(std::string_view tabName) const;
  bool HaveMenu(std::string_view tabName) const { return FindMenu(tabName) >= 0; }

 private:
  PlistArray m_MenuArray;
};

}  // namespace settings
