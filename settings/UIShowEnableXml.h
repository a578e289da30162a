#pragma once

#include "PlistValue.h"

namespace settings {

// One optional control of a view: {"Show", "Enable"}, each yes only for the string "True".
// A control that is not described is hidden and disabled.
class UIShowEnableXml {
 public:
  void SetWithDic(const PlistDict& dic);
  const PlistDict& GetDic() const { return m_Dic; }
  // Writes "Show" and "Enable" back as "True" or "False".
  void ReloadData();
  bool GetShow() const { return m_bShow; }
  bool GetEnable() const { return m_bEnable; }
  bool BeSetDic() const { return m_bSetDic; }

 private:
  PlistDict m_Dic;
  bool m_bEnable = false;
  bool m_bShow = false;
  bool m_bSetDic = false;
};

}  // namespace settings
