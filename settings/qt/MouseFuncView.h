#pragma once

#include "DocumentFunctionView.h"
#include "KeepingSlider.h"
#include "MouseTabModel.h"
#include "MouseXmlManager.h"

class QGroupBox;
class QLabel;
class QSlider;

namespace settings {

// The mouse tab: the buttons of the maker's USB mice per application profile, with the three
// special-scroll options and the resolution steps, kept in "Mouse.xml".
class MouseFuncView
    : public DocumentFunctionView<MouseXmlManager, MouseXml, &MouseXmlManager::GetMouseXml,
                                  &MouseXmlManager::GetDefaultMouseXml, &MouseXmlManager::SaveMouseFile> {
 public:
  explicit MouseFuncView(const FunctionViewServices& services, QWidget* parent = nullptr);

  void SpecialParamChange(const std::string& key, int number) override;
  void DPIPush(int32_t buttonIndex, const std::string& buttonType, int32_t value) override;

  // Callers get the plain QSlider interface; the KeepingSlider type stays internal.
  QSlider* CursorSpeed() const { return m_slCursorSpeed; }
  QSlider* DoubleClickTime() const { return m_slDoubleClickTime; }
  QGroupBox* DPIBox() const { return m_bxDPI; }
  QLabel* DPIValue() const { return m_tfDPIValue; }

 protected:
  void ManagerTaken(MouseXmlManager* manager) override { model_.Attach(manager); }
  void UIEnable(const UIXml* description) override;
  bool DeviceShown() override;
  void RecaptionExtras() override;
  std::string ButtonCaption(const ButtonXml& button) const override;
  void ButtonParamRefresh(ButtonXml* button, bool enable) override;
  void ParamChanging(ButtonXml& button) override;

 private:
  QGroupBox* m_sbxCursorSpeed;
  QGroupBox* m_sbxDoubleClickTime;
  QLabel* m_tfCSSlow;
  QLabel* m_tfCSFast;
  QLabel* m_tfDCShort;
  QLabel* m_tfDCLong;
  KeepingSlider* m_slCursorSpeed;
  KeepingSlider* m_slDoubleClickTime;
  QLabel* m_tfDPI;
  QLabel* m_tfDPIValue;
  QGroupBox* m_bxDPI;
  MouseTabModel model_;
};

}  // namespace settings
