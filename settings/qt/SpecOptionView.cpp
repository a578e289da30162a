#include "SpecOptionView.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "Caption.h"
#include "QtCaption.h"

namespace settings {

SpecOptionView::SpecOptionView(const Option& option, QWidget* parent)
    : FcBaseView(parent), option_(option), box_(new QCheckBox(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box_);
  layout->addStretch(1);
  connect(box_, &QCheckBox::clicked, this, [this] { OnSelectChange(); });
  SetLanguage(nullptr);
}

void SpecOptionView::SetLanguage(const LanguageXml* language) {
  SetCaption(box_, CaptionOf(language, option_.captionKey, option_.caption));
}

void SpecOptionView::SetSpecParam(int value, bool enable) {
  box_->setChecked(value == 1);
  box_->setEnabled(enable);
}

void SpecOptionView::OnSelectChange() {
  if (m_Parent) m_Parent->SpecialParamChange(option_.key, box_->isChecked() ? 1 : 0);
}

}  // namespace settings
