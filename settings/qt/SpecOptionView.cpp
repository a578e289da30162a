#include "SpecOptionView.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "Caption.h"
#include "QtCaption.h"

namespace settings {

SpecOptionView::SpecOptionView(const Option& option, QWidget* parent)
    : FcBaseView(parent), m_Option(option), m_Box(new QCheckBox(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_Box);
  layout->addStretch(1);
  connect(m_Box, &QCheckBox::clicked, this, [this] { OnSelectChange(); });
  SetLanguage(nullptr);
}

void SpecOptionView::SetLanguage(const LanguageXml* language) {
  SetCaption(m_Box, CaptionOf(language, m_Option.captionKey, m_Option.caption));
}

void SpecOptionView::SetSpecParam(int value, bool enable) {
  m_Box->setChecked(value == 1);
  m_Box->setEnabled(enable);
}

void SpecOptionView::OnSelectChange() {
  if (m_Parent) m_Parent->SpecialParamChange(m_Option.key, m_Box->isChecked() ? 1 : 0);
}

}  // namespace settings
