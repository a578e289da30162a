#include "UninstallerWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "MyController.h"

UninstallerWindow::UninstallerWindow(std::function<void()> quit, QWidget* parent)
    : QWidget(parent), quit_(std::move(quit)) {
  setWindowTitle(tr("Uninstaller"));
  auto* text = new QLabel(tr("<b>Remove the tablet driver from this computer?</b><br><br>"
                             "Uninstall removes the driver, its programs and their login items. "
                             "Your own settings are kept."),
                          this);
  text->setWordWrap(true);
  setMinimumWidth(420);
  uninstall_ = new QPushButton(tr("Uninstall"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  uninstall_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(uninstall_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addStretch();
  layout->addLayout(buttons);
  setTabOrder(uninstall_, cancel_);
  connect(uninstall_, &QPushButton::clicked, this, [this] {
    if (controller_) controller_->Onuninstall();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (controller_) controller_->Oncancel();
  });
}

void UninstallerWindow::ShowSheet(const std::string& title, const std::string& message,
                                  const std::string& defaultButton, const std::string& alternateButton) {
  delete sheet_;
  // The title leads in bold and the message follows, as an alert sheet shows them.
  sheet_ = new QMessageBox(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(title),
                           QMessageBox::NoButton, this);
  sheet_->setInformativeText(QString::fromStdString(message));
  sheet_->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { font-weight: bold; }"
                                       "QLabel#qt_msgbox_informativelabel { min-width: 24em; }"));
  sheet_->setWindowModality(Qt::WindowModal);
  QPushButton* now = sheet_->addButton(QString::fromStdString(defaultButton), QMessageBox::AcceptRole);
  QPushButton* later = sheet_->addButton(QString::fromStdString(alternateButton), QMessageBox::RejectRole);
  sheet_->setDefaultButton(now);
  sheet_->setEscapeButton(later);
  connect(sheet_, &QMessageBox::finished, this, [this, now] {
    if (controller_) controller_->sheetDidEnd(sheet_->clickedButton() == now ? 1 : 0);
  });
  uninstall_->setEnabled(false);
  cancel_->setEnabled(false);
  sheet_->open();
}
