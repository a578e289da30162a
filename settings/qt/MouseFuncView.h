#pragma once

#include "FunctionView.h"

class MouseXml;
class MouseXmlManager;
class QGroupBox;
class QLabel;
class QSlider;

namespace settings {

// The mouse tab: the buttons of the maker's USB mice per application profile, with the three
// special-scroll options and the resolution steps, kept in "Mouse.xml".
class MouseFuncView : public FunctionView {
 public:
  explicit MouseFuncView(const FunctionViewServices& services, QWidget* parent = nullptr);

  void SpecialParamChange(const std::string& key, int number) override;
  void DPIPush(int32_t buttonIndex, const std::string& buttonType, int32_t value) override;

  QSlider* CursorSpeed() const { return m_slCursorSpeed; }
  QSlider* DoubleClickTime() const { return m_slDoubleClickTime; }
  QGroupBox* DPIBox() const { return m_bxDPI; }
  QLabel* DPIValue() const { return m_tfDPIValue; }

 protected:
  bool TakeManager(TabDocument document) override;
  ProfileArrayXml* WorkingProfiles() override;
  ProfileArrayXml* DefaultProfiles() override;
  bool SaveDocument() override;
  void UIEnable(const UIXml* description) override;
  bool DeviceShown() override;
  void RecaptionExtras() override;
  std::string ButtonCaption(const ButtonXml& button) const override;
  void ButtonParamRefresh(ButtonXml* button, bool enable) override;
  void ParamChanging(ButtonXml& button) override;

 private:
  MouseXmlManager* m_MouseXmlManager = nullptr;
  QGroupBox* m_sbxCursorSpeed;
  QGroupBox* m_sbxDoubleClickTime;
  QLabel* m_tfCSSlow;
  QLabel* m_tfCSFast;
  QLabel* m_tfDCShort;
  QLabel* m_tfDCLong;
  QSlider* m_slCursorSpeed;
  QSlider* m_slDoubleClickTime;
  QLabel* m_tfDPI;
  QLabel* m_tfDPIValue;
  QGroupBox* m_bxDPI;
};

}  // namespace settings
