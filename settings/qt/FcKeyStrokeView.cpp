/*
 * Records a keystroke in a capture field and stores it when Set is pressed. SetParam loads the
 * stored stroke into the members and the upper, read-only field. A captured key then overwrites
 * the members but appears just in the capture field, and OnSetButton copies it to the upper field
 * and reports it. Because both paths share the members, pressing Set without typing reports the
 * loaded stroke again.
 */
#include "FcKeyStrokeView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Caption.h"
#include "FunctionParam.h"
#include "KeyCaptureField.h"
#include "KeyStrokeName.h"
#include "QtCaption.h"

namespace settings {

FcKeyStrokeView::FcKeyStrokeView(const KeyboardLayout& layout, QWidget* parent)
    : FcBaseView(parent),
      m_tfKeystrokeStr(new QLabel(this)),
      m_tfKeyStrokeValue(new QLineEdit(this)),
      m_tfKeyIn(new KeyCaptureField(this)),
      m_btSet(new QPushButton(this)),
      layout_(layout) {
  m_tfKeyStrokeValue->setReadOnly(true);
  m_tfKeyStrokeValue->setFrame(false);
  // The stored value takes no focus by Tab or click, which leaves the capture field as the place
  // for keys.
  m_tfKeyStrokeValue->setFocusPolicy(Qt::NoFocus);
  m_tfKeystrokeStr->setBuddy(m_tfKeyIn);
  auto* layoutGrid = new QGridLayout(this);
  layoutGrid->addWidget(m_tfKeystrokeStr, 0, 0);
  layoutGrid->addWidget(m_tfKeyStrokeValue, 0, 1, 1, 2);
  layoutGrid->addWidget(m_tfKeyIn, 1, 1);
  layoutGrid->addWidget(m_btSet, 1, 2);
  layoutGrid->setColumnStretch(1, 1);
  layoutGrid->setRowStretch(2, 1);
  // Giving focus to the editor as a whole puts it in the capture field, so recording can start at
  // once.
  setFocusProxy(m_tfKeyIn);
  m_tfKeyIn->OnCapture([this](const CapturedKeyStroke& key) { keyDown(key.modifierFlags, key.keyCode); });
  connect(m_btSet, &QPushButton::clicked, this, [this] { OnSetButton(); });
  SetLanguage(nullptr);
}

QString FcKeyStrokeView::Name(uint32_t modifierFlags, int32_t keyCode) const {
  return QString::fromStdString(KeyStrokeName(modifierFlags, keyCode, layout_));
}

void FcKeyStrokeView::SetLanguage(const LanguageXml* language) {
  SetCaption(m_tfKeystrokeStr, CaptionOf(language, "FUNP_V_KEYSTROKE_KEYSTROKE", "Keystroke:"));
  SetCaption(m_btSet, CaptionOf(language, "VIEW_BASE_SET", "Set"));
  m_tfKeyIn->setPlaceholderText(
      QString::fromStdString(CaptionOf(language, "FUNP_V_KEYSTROKE_PRESS_KEY", "Press a keystroke")));
}

void FcKeyStrokeView::SetParam(const std::string& param1, const std::string&, bool enable) {
  // The capture field is cleared but not focused: the user may still be moving through the
  // button list with the keyboard.
  if (enable) m_tfKeyIn->clear();
  m_tfKeyIn->setEnabled(enable);
  m_btSet->setEnabled(enable);
  m_modifierFlag = 0;
  // -1 means no key; it remains when the parameter is empty or has fewer than two parts.
  m_keyCode = -1;
  m_tfKeyStrokeValue->clear();
  if (!param1.empty() && FunctionParam::PartCount(param1) >= 2) {
    m_modifierFlag = static_cast<uint32_t>(FunctionParam::IntValue(FunctionParam::PartAt(param1, 0)));
    m_keyCode = FunctionParam::IntValue(FunctionParam::PartAt(param1, 1));
  }
  if (m_keyCode != -1) m_tfKeyStrokeValue->setText(Name(m_modifierFlag, m_keyCode));
}

void FcKeyStrokeView::keyDown(uint32_t modifierFlags, int32_t keyCode) {
  m_modifierFlag = modifierFlags;
  // Keeps the low 16 bits, so 0x12345 becomes 0x2345. The result lies between 0 and 65535 and can
  // therefore not be mistaken for the -1 that means no key.
  m_keyCode = keyCode & 0xFFFF;
  m_tfKeyIn->setText(Name(m_modifierFlag, m_keyCode));
}

void FcKeyStrokeView::OnSetButton() {
  if (!m_Parent) return;
  // With nothing loaded or captured, Set reports an empty parameter, which SetParam reads back as
  // no key.
  if (m_keyCode == -1) {
    m_tfKeyStrokeValue->clear();
    m_Parent->FunctionParamChange("System", "KeyStroke", "", "");
    return;
  }
  m_tfKeyStrokeValue->setText(Name(m_modifierFlag, m_keyCode));
  m_Parent->FunctionParamChange("System", "KeyStroke", FunctionParam::KeyStrokeParam(m_modifierFlag, m_keyCode), "");
}

}  // namespace settings
