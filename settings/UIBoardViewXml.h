#pragma once

#include "UIShowEnableXml.h"
#include "UISwitchDicXml.h"

namespace settings {

// Control switches of the board function view ("BoardView").
class UIBoardViewXml : public UISwitchDicXml<UIBoardViewXml> {
 public:
  bool ScrollSpeedBeShow() const { return m_ScrollSpeed.GetShow(); }
  bool ScrollSpeedBeEnable() const { return m_ScrollSpeed.GetEnable(); }

  template <class F>
  void VisitParts(F&& visit) {
    visit("ScrollSpeed", m_ScrollSpeed);
  }

 private:
  UIShowEnableXml m_ScrollSpeed;
};

}  // namespace settings
