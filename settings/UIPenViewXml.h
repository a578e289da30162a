#pragma once

#include "UIShowEnableXml.h"
#include "UISwitchDicXml.h"

namespace settings {

// Control switches of the pen test view ("PenView").
class UIPenViewXml : public UISwitchDicXml<UIPenViewXml> {
 public:
  bool PressureSensivityBeShow() const { return m_PressureSensivity.GetShow(); }
  bool PressureSensivityBeEnable() const { return m_PressureSensivity.GetEnable(); }
  bool RelativeSpeedBeShow() const { return m_RelativeSpeed.GetShow(); }
  bool RelativeSpeedBeEnable() const { return m_RelativeSpeed.GetEnable(); }
  bool WorkModeBeShow() const { return m_WorkMode.GetShow(); }
  bool WorkModeBeEnable() const { return m_WorkMode.GetEnable(); }

  template <class F>
  void VisitParts(F&& visit) {
    visit("PressureSensivity", m_PressureSensivity);
    visit("RelativeSpeed", m_RelativeSpeed);
    visit("WorkMode", m_WorkMode);
  }

 private:
  UIShowEnableXml m_PressureSensivity;
  UIShowEnableXml m_RelativeSpeed;
  UIShowEnableXml m_WorkMode;
};

}  // namespace settings
