#pragma once

#include "UIShowEnableXml.h"
#include "UISwitchDicXml.h"

namespace settings {

// Control switches of the tablet-mouse view ("TMouseView").
class UITMouseViewXml : public UISwitchDicXml<UITMouseViewXml> {
 public:
  bool CursorSpeedBeShow() const { return m_CurosrSpeed.GetShow(); }
  bool CursorSpeedBeEnable() const { return m_CurosrSpeed.GetEnable(); }
  bool HorizontalScrollBeShow() const { return m_HorizontalScroll.GetShow(); }
  bool HorizontalScrollBeEnable() const { return m_HorizontalScroll.GetEnable(); }
  bool VerticalScrollBeShow() const { return m_VerticalScroll.GetShow(); }
  bool VerticallScrollBeEnable() const { return m_VerticalScroll.GetEnable(); }
  bool WorkModeBeShow() const { return m_WorkMode.GetShow(); }
  bool WorkModeBeEnable() const { return m_WorkMode.GetEnable(); }

  template <class F>
  void VisitParts(F&& visit) {
    visit("CursorSpeed", m_CurosrSpeed);
    visit("HorizontalScroll", m_HorizontalScroll);
    visit("VerticalScroll", m_VerticalScroll);
    visit("WorkMode", m_WorkMode);
  }

 private:
  UIShowEnableXml m_CurosrSpeed;
  UIShowEnableXml m_HorizontalScroll;
  UIShowEnableXml m_VerticalScroll;
  UIShowEnableXml m_WorkMode;
};

}  // namespace settings
