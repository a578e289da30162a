#pragma once

#include <string_view>

#include "UIShowEnableXml.h"
#include "UISwitchDicXml.h"

namespace settings {

// The resolution pop-up of the mouse view ("DPIMenu"): its control ("UI") and the steps the
// mouse offers ("Menu": "DPI-400", "DPI-800", "DPI-1600", "DPI-2000").
class UIDPIMenuXml : public UISwitchDicXml<UIDPIMenuXml> {
 public:
  void SetWithDic(const PlistDict& dic);
  const PlistArray& GetMenuArray() const { return m_MenuArray; }

  bool DPIMenuBeShow() const { return m_UI.GetShow(); }
  bool DPIMenuBeEnable() const { return m_UI.GetEnable(); }
  bool HaveMenuDPI400() const { return HaveMenu("DPI-400"); }
  bool HaveMenuDPI800() const { return HaveMenu("DPI-800"); }
  bool HaveMenuDPI1600() const { return HaveMenu("DPI-1600"); }
  bool HaveMenuDPI2000() const { return HaveMenu("DPI-2000"); }

  template <class F>
  void VisitParts(F&& visit) {
    visit("UI", m_UI);
  }

 private:
  bool HaveMenu(std::string_view step) const;

  PlistArray m_MenuArray;
  UIShowEnableXml m_UI;
};

}  // namespace settings
