#include "QtCommandBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "LanguageXml.h"
#include "QtCaption.h"

namespace settings {

QtCommandBar::QtCommandBar(Clock& clock, Log& log, std::function<void()> quit, QWidget* parent)
    : QWidget(parent),
      status_(new QLabel(this)),
      m_piProgress(new QProgressBar(this)),
      m_btDefault(new QPushButton(this)),
      m_btCancel(new QPushButton(this)),
      m_btApply(new QPushButton(this)),
      m_btOk(new QPushButton(this)),
      bar_(clock, log, *this, std::move(quit)) {
  status_->setObjectName("status");
  status_->setAccessibleName(QStringLiteral("Status"));
  status_->setWordWrap(true);
  m_piProgress->setRange(0, 100);
  m_piProgress->setTextVisible(false);
  m_piProgress->setMaximumWidth(160);
  m_btDefault->setObjectName("default");
  m_btCancel->setObjectName("cancel");
  m_btApply->setObjectName("apply");
  m_btOk->setObjectName("ok");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(status_, 1);
  layout->addWidget(m_piProgress);
  for (QPushButton* button : {m_btDefault, m_btCancel, m_btApply, m_btOk}) layout->addWidget(button);
  connect(m_btDefault, &QPushButton::clicked, this, [this] { bar_.OnDefault(); });
  connect(m_btCancel, &QPushButton::clicked, this, [this] { bar_.OnCancel(); });
  connect(m_btApply, &QPushButton::clicked, this, [this] { bar_.OnApply(); });
  connect(m_btOk, &QPushButton::clicked, this, [this] { bar_.OnOk(); });
  SetCaption(m_btDefault, "Default");
  SetCaption(m_btCancel, "Cancel");
  SetCaption(m_btApply, "Apply");
  SetCaption(m_btOk, "Ok");
  m_piProgress->setAccessibleName(QStringLiteral("Progress"));
  ShowProgress(false, 0);
}

void QtCommandBar::SetLanguage(const LanguageXml& language) {
  SetCaption(m_btDefault, language.GetString("VIEW_BASE_DEFAULT", "Default"));
  SetCaption(m_btCancel, language.GetString("VIEW_BASE_CANCEL", "Cancel"));
  SetCaption(m_btApply, language.GetString("VIEW_BASE_APPLY", "Apply"));
  SetCaption(m_btOk, language.GetString("VIEW_BASE_OK", "Ok"));
  bar_.SetLanguage(&language);
}

void QtCommandBar::SetCommandsEnabled(bool enabled) {
  for (QPushButton* button : {m_btDefault, m_btCancel, m_btApply, m_btOk}) button->setEnabled(enabled);
}

void QtCommandBar::ShowProgress(bool visible, int value) {
  m_piProgress->setValue(value);
  // Keeps its place in the row so the buttons do not jump.
  QSizePolicy policy = m_piProgress->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  m_piProgress->setSizePolicy(policy);
  m_piProgress->setVisible(visible);
}

void QtCommandBar::ShowStatus(const std::string& text, bool failure) {
  ShowStatusLine(status_, text, failure);
}

}  // namespace settings
