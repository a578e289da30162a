#pragma once

#include "UIDPIMenuXml.h"
#include "UIShowEnableXml.h"
#include "UISwitchDicXml.h"

namespace settings {

// Control switches of the mouse view ("MouseView").
class UIMouseViewXml : public UISwitchDicXml<UIMouseViewXml> {
 public:
  bool CursorSpeedBeShow() const { return m_CurosrSpeed.GetShow(); }
  bool CursorSpeedBeEnable() const { return m_CurosrSpeed.GetEnable(); }
  bool DoubleClickBeShow() const { return m_DoubleClickTime.GetShow(); }
  bool DoubleClickBeEnable() const { return m_DoubleClickTime.GetEnable(); }
  const UIDPIMenuXml& GetDPIMenu() const { return m_DPIMenu; }

  template <class F>
  void VisitParts(F&& visit) {
    visit("CursorSpeed", m_CurosrSpeed);
    visit("DoubleClickTime", m_DoubleClickTime);
    visit("DPIMenu", m_DPIMenu);
  }

 private:
  UIShowEnableXml m_CurosrSpeed;
  UIShowEnableXml m_DoubleClickTime;
  UIDPIMenuXml m_DPIMenu;
};

}  // namespace settings
