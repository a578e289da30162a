#pragma once

#include <QPointer>

#include "BaseView.h"
#include "FcBaseView.h"
#include "KeyboardLayout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace settings {

class KeyCaptureField;

// The keystroke that "KeyStroke" sends: recorded from the keyboard, stored on Set.
class FcKeyStrokeView : public FcBaseView {
 public:
  // The layout names the keys; it must outlive the editor.
  explicit FcKeyStrokeView(const KeyboardLayout& layout, QWidget* parent = nullptr);

  void SetParent(BaseView* parent) override { m_Parent = parent; }
  void SetLanguage(const LanguageXml* language) override;
  void SetParam(const std::string& param1, const std::string& param2, bool enable) override;

  void keyDown(uint32_t modifierFlags, int32_t keyCode);
  void OnSetButton();

  QLabel* m_tfKeystrokeStr;
  QLineEdit* m_tfKeyStrokeValue;
  KeyCaptureField* m_tfKeyIn;
  QPushButton* m_btSet;
  uint32_t m_modifierFlag = 0;
  int32_t m_keyCode = -1;

 private:
  QString Name(uint32_t modifierFlags, int32_t keyCode) const;

  const KeyboardLayout& layout_;
  QPointer<BaseView> m_Parent;
};

}  // namespace settings
