#include "UIDPIMenuXml.h"

#include "PlistStrings.h"

namespace settings {

void UIDPIMenuXml::SetWithDic(const PlistDict& dic) {
  UISwitchDicXml::SetWithDic(dic);
  const PlistArray* menu = plist::ArrayAt(m_Dic, "Menu");
  m_MenuArray = menu ? *menu : PlistArray{};
}

bool UIDPIMenuXml::HaveMenu(std::string_view step) const { return HoldsString(m_MenuArray, step); }

}  // namespace settings
