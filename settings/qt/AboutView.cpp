#include "AboutView.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "LanguageXml.h"
#include "QtCaption.h"
#include "SettingsGlobals.h"

namespace settings {

AboutView::AboutView(std::function<void()> quit, QWidget* parent)
    : QWidget(parent),
      m_stfAppVersion(new QLabel(this)),
      m_stfCompany(new QLabel(this)),
      m_tfAppVersionValue(new QLabel(this)),
      m_tfCompanyName(new QLabel(this)),
      m_btClose(new QPushButton(this)),
      quit_(std::move(quit)) {
  setObjectName("AboutView");
  m_tfAppVersionValue->setObjectName("version");
  m_tfCompanyName->setObjectName("company");
  m_btClose->setObjectName("close");
  // Values can be selected and read by keyboard, like any text field.
  for (QLabel* value : {m_tfAppVersionValue, m_tfCompanyName})
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_stfAppVersion->setBuddy(m_tfAppVersionValue);
  m_stfCompany->setBuddy(m_tfCompanyName);

  auto* heading = new QLabel(QCoreApplication::applicationName(), this);
  QFont font = heading->font();
  font.setPointSizeF(font.pointSizeF() * 1.6);
  font.setBold(true);
  heading->setFont(font);

  auto* form = new QFormLayout;
  form->addRow(m_stfAppVersion, m_tfAppVersionValue);
  form->addRow(m_stfCompany, m_tfCompanyName);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addSpacing(8);
  layout->addLayout(form);
  layout->addStretch(1);
  layout->addLayout(buttons);
  connect(m_btClose, &QPushButton::clicked, this, [this] { OnClose(); });
}

void AboutView::LanguageChange(const LanguageXml& language) {
  SetCaption(m_stfAppVersion, language.GetString("ABOUT_VIEW_VERSION", "Version:"));
  SetCaption(m_stfCompany, language.GetString("ABOUT_VIEW_COMPANY", "Company:"));
  SetCaption(m_btClose, language.GetString("VIEW_BASE_CLOSE", "Close:"));
  m_tfAppVersionValue->setText(infoValueForKey(QStringLiteral("CFBundleVersion")));
  m_tfCompanyName->setText(QString::fromStdString(g_Company));
}

void AboutView::OnClose() {
  if (quit_) quit_();
}

QString AboutView::infoValueForKey(const QString& key) {
  if (key == QLatin1String("CFBundleVersion")) return QCoreApplication::applicationVersion();
  return {};
}

}  // namespace settings
