/*
 * Turns a stored click parameter into four tick boxes and back again, with a bit mask as the form
 * in between. SetParam decodes the text and sets the boxes; a user's click runs OnSelectChange,
 * which rebuilds the mask from all four boxes and reports it to the parent view. No mask is kept
 * between calls: the boxes themselves are the state.
 */
#include "FcClickGpView.h"

#include <QCheckBox>
#include <QGridLayout>

#include "Caption.h"
#include "FunctionParam.h"
#include "QtCaption.h"

namespace settings {

FcClickGpView::FcClickGpView(QWidget* parent)
    : FcBaseView(parent),
      m_btControl(new QCheckBox(this)),
      m_btCommand(new QCheckBox(this)),
      m_btOption(new QCheckBox(this)),
      m_btShift(new QCheckBox(this)) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_btControl, 0, 0);
  layout->addWidget(m_btCommand, 0, 1);
  layout->addWidget(m_btOption, 1, 0);
  layout->addWidget(m_btShift, 1, 1);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(2, 1);
  // The clicked signal fires for the user's action but not for setChecked, so SetParam can fill
  // the boxes without reporting a change back to the view.
  for (QCheckBox* box : {m_btControl, m_btCommand, m_btOption, m_btShift})
    connect(box, &QCheckBox::clicked, this, [this] { OnSelectChange(); });
  SetLanguage(nullptr);
}

void FcClickGpView::SetLanguage(const LanguageXml* language) {
  SetCaption(m_btControl, CaptionOf(language, "FUNP_V_CLICK_CONTROL", "Ctrl"));
  SetCaption(m_btCommand, CaptionOf(language, "FUNP_V_CLICK_COMMAND", "Super"));
  SetCaption(m_btOption, CaptionOf(language, "FUNP_V_CLICK_OPTION", "Alt"));
  SetCaption(m_btShift, CaptionOf(language, "FUNP_V_CLICK_SHIFT", "Shift"));
}

void FcClickGpView::SetParam(const std::string& param1, const std::string&, bool enable) {
  const uint32_t mask = FunctionParam::ClickModifierMask(param1);
  m_btControl->setChecked(mask & FunctionParam::kControlFlag);
  m_btCommand->setChecked(mask & FunctionParam::kCommandFlag);
  m_btOption->setChecked(mask & FunctionParam::kOptionFlag);
  m_btShift->setChecked(mask & FunctionParam::kShiftFlag);
  for (QCheckBox* box : {m_btControl, m_btCommand, m_btOption, m_btShift}) box->setEnabled(enable);
}

void FcClickGpView::OnSelectChange() {
  uint32_t mask = 0;
  if (m_btControl->isChecked()) mask |= FunctionParam::kControlFlag;
  if (m_btCommand->isChecked()) mask |= FunctionParam::kCommandFlag;
  if (m_btOption->isChecked()) mask |= FunctionParam::kOptionFlag;
  if (m_btShift->isChecked()) mask |= FunctionParam::kShiftFlag;
  // With Control and Shift ticked the mask is kControlFlag | kShiftFlag; with no box ticked it is
  // 0, and that is reported too.
  if (m_Parent) m_Parent->FunctionParamChange("Click", "", FunctionParam::ClickModifierParam(mask), "");
}

}  // namespace settings
