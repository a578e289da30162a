/*
 * Shows the stored address in a read-only field and takes a new one from a second field below it.
 * SetParam fills the upper field; the Set button or Enter runs OnSetButton, which copies the typed
 * text up and reports it to the parent view. Typing alone changes nothing that is stored.
 */
#include "FcLaunchURLView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Caption.h"
#include "QtCaption.h"

namespace settings {

FcLaunchURLView::FcLaunchURLView(QWidget* parent)
    : FcBaseView(parent),
      m_tfLaunchURL(new QLabel(this)),
      m_tfShowURL(new QLineEdit(this)),
      m_tfEditURL(new QLineEdit(this)),
      m_btSet(new QPushButton(this)) {
  m_tfShowURL->setReadOnly(true);
  // The stored address reads as a value, the field below as the place to type.
  m_tfShowURL->setFrame(false);
  // A click can still select and copy the address, but Tab passes over it.
  m_tfShowURL->setFocusPolicy(Qt::ClickFocus);
  // A placeholder is not part of text(), so a field left untouched still reads as empty.
  m_tfEditURL->setPlaceholderText(QStringLiteral("https://"));
  m_tfLaunchURL->setBuddy(m_tfEditURL);
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_tfLaunchURL, 0, 0);
  layout->addWidget(m_tfShowURL, 0, 1, 1, 2);
  layout->addWidget(m_tfEditURL, 1, 1);
  layout->addWidget(m_btSet, 1, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(2, 1);
  connect(m_btSet, &QPushButton::clicked, this, [this] { OnSetButton(); });
  // Enter in the typing field sets the address as the button does.
  connect(m_tfEditURL, &QLineEdit::returnPressed, this, [this] {
    if (m_btSet->isEnabled()) OnSetButton();
  });
  SetLanguage(nullptr);
}

void FcLaunchURLView::SetLanguage(const LanguageXml* language) {
  SetCaption(m_tfLaunchURL, CaptionOf(language, "FUNP_V_LAUNCHURL_LAUNCHURL", "Launch URL:"));
  SetCaption(m_btSet, CaptionOf(language, "VIEW_BASE_SET", "Set"));
}

void FcLaunchURLView::SetParam(const std::string& param1, const std::string&, bool enable) {
  m_btSet->setEnabled(enable);
  m_tfEditURL->setEnabled(enable);
  m_tfShowURL->setText(QString::fromStdString(param1));
  // Shows a long address from its beginning; setText leaves the cursor at the end.
  m_tfShowURL->setCursorPosition(0);
}

void FcLaunchURLView::OnSetButton() {
  if (!m_Parent) return;
  // The text is neither trimmed nor checked, and an empty field reports an empty address.
  const QString text = m_tfEditURL->text();
  m_tfShowURL->setText(text);
  m_tfShowURL->setCursorPosition(0);
  m_Parent->FunctionParamChange("Browser", "LaunchURL", text.toStdString(), "");
}

}  // namespace settings
