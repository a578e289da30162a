#pragma once

#include "UIShowEnableXml.h"
#include "UISwitchDicXml.h"

namespace settings {

// Control switches of the mapping view ("MappingView").
class UIMappingViewXml : public UISwitchDicXml<UIMappingViewXml> {
 public:
  bool ScreenViewBeShow() const { return m_ScreenView.GetShow(); }
  bool ScreenViewBeEnable() const { return m_ScreenView.GetEnable(); }
  bool ScreenAreaModeBeShow() const { return m_ScreenAreaMode.GetShow(); }
  bool ScreenAreaModeBeEnable() const { return m_ScreenAreaMode.GetEnable(); }
  bool ScreenAreaSetBeShow() const { return m_ScreenAreaSet.GetShow(); }
  bool ScreenAreaSetBeEnable() const { return m_ScreenAreaSet.GetEnable(); }
  bool Tablet16To9BeShow() const { return m_Tablet16To9.GetShow(); }
  bool Tablet16To9BeEnable() const { return m_Tablet16To9.GetEnable(); }
  bool Tablet4To3BeShow() const { return m_Tablet4To3.GetShow(); }
  bool Tablet4To3BeEnable() const { return m_Tablet4To3.GetEnable(); }
  bool TabletAreaModeBeShow() const { return m_TabletAreaMode.GetShow(); }
  bool TabletAreaModeBeEnable() const { return m_TabletAreaMode.GetEnable(); }
  bool TabletAreaSetBeShow() const { return m_TabletAreaSet.GetShow(); }
  bool TabletAreaSetBeEnable() const { return m_TabletAreaSet.GetEnable(); }
  bool TabletAutoAdjustBeShow() const { return m_TabletAutoAdjust.GetShow(); }
  bool TabletAutoAdjustBeEnable() const { return m_TabletAutoAdjust.GetEnable(); }
  bool TabletDirectionBeShow() const { return m_TabletDirection.GetShow(); }
  bool TabletDirectionBeEnable() const { return m_TabletDirection.GetEnable(); }

  template <class F>
  void VisitParts(F&& visit) {
    visit("ScreenView", m_ScreenView);
    visit("ScreenAreaMode", m_ScreenAreaMode);
    visit("ScreenAreaSet", m_ScreenAreaSet);
    visit("Tablet16To9", m_Tablet16To9);
    visit("Tablet4To3", m_Tablet4To3);
    visit("TabletAreaMode", m_TabletAreaMode);
    visit("TabletAreaSet", m_TabletAreaSet);
    visit("TabletAutoAdjust", m_TabletAutoAdjust);
    visit("TabletDirection", m_TabletDirection);
  }

 private:
  UIShowEnableXml m_ScreenView;
  UIShowEnableXml m_ScreenAreaMode;
  UIShowEnableXml m_ScreenAreaSet;
  UIShowEnableXml m_Tablet16To9;
  UIShowEnableXml m_Tablet4To3;
  UIShowEnableXml m_TabletAreaMode;
  UIShowEnableXml m_TabletAreaSet;
  UIShowEnableXml m_TabletAutoAdjust;
  UIShowEnableXml m_TabletDirection;
};

}  // namespace settings
