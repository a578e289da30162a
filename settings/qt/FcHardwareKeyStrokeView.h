#pragma once

#include <QPointer>

#include "BaseView.h"
#include "FcBaseView.h"
#include "KeyboardLayout.h"

class QLabel;
class QPushButton;

namespace settings {

class HardwareKeyStrokeWindow;

// The keystroke, mode and repeat time a mouse sends by itself ("HardwareKeyStroke"), edited
// in a sheet.
class FcHardwareKeyStrokeView : public FcBaseView {
 public:
  // The layout names the keys; it must outlive the editor.
  explicit FcHardwareKeyStrokeView(const KeyboardLayout& layout, QWidget* parent = nullptr);

  void SetParent(BaseView* parent) override;
  void SetLanguage(const LanguageXml* language) override;
  void SetParam(const std::string& param1, const std::string& param2, bool enable) override;
  void CancelSheet() override;

  void ResetUI();
  void OnSetButton();
  void HardwareKeyStrokeDidEnd(int returnCode);

  QLabel* m_tfKeystrokeStr;
  QLabel* m_tfKeyModeStr;
  QLabel* m_tfKeystrokeValue;
  QLabel* m_tfKeyModeValue;
  QLabel* m_tfMinValue;
  QLabel* m_tfSecValue;
  QLabel* m_tfMSecValue;
  QLabel* timeStr_;
  QPushButton* m_btSet;
  HardwareKeyStrokeWindow* m_wnHardwareKeyStroke;
  int32_t m_modifierFlag = 0;
  int32_t m_keyCode = -1;
  int32_t m_dataMode = 0;
  int32_t m_dataMin = 0;
  int32_t m_dataSec = 0;
  int32_t m_dataMSec = 0;

 private:
  const KeyboardLayout& layout_;
  QPointer<BaseView> m_Parent;
  const LanguageXml* m_Language = nullptr;
};

}  // namespace settings
