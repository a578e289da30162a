#include "ApplicationListChooser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace settings {

ApplicationListChooser::~ApplicationListChooser() { Cancel(); }

void ApplicationListChooser::Choose(QWidget* window, Answer answer) {
  Cancel();
  shown_ = source_ ? source_() : std::vector<ChosenApplication>{};
  known_ = shown_;
  std::stable_sort(shown_.begin(), shown_.end(), [](const ChosenApplication& a, const ChosenApplication& b) {
    return QString::fromStdString(a.name).compare(QString::fromStdString(b.name), Qt::CaseInsensitive) < 0;
  });
  auto* dialog = new QDialog(window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setWindowTitle(window ? window->windowTitle() : QString());
  auto* list = new QListWidget(dialog);
  list->setAccessibleName(QStringLiteral("Applications"));
  for (const ChosenApplication& application : shown_) {
    auto* item = new QListWidgetItem(ApplicationIcon(application.icon), QString::fromStdString(application.name), list);
    item->setToolTip(QString::fromStdString(application.identifier));
  }
  if (list->count() > 0) list->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(list, 1);
  layout->addWidget(buttons);
  dialog->resize(360, 420);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemActivated, dialog, &QDialog::accept);
  QObject::connect(dialog, &QDialog::accepted, dialog, [this, list, answer = std::move(answer)] {
    const int row = list->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= shown_.size()) return;
    const ChosenApplication chosen = shown_[static_cast<size_t>(row)];
    answer(chosen);
  });
  dialog_ = dialog;
  list_ = list;
  dialog->open();
}

const ChosenApplication* ApplicationListChooser::Find(const std::string& identifier) {
  if (!known_) known_ = source_ ? source_() : std::vector<ChosenApplication>{};
  for (const ChosenApplication& application : *known_)
    if (application.identifier == identifier) return &application;
  return nullptr;
}

void ApplicationListChooser::Cancel() {
  if (!dialog_) return;
  QDialog* dialog = dialog_;
  dialog_ = nullptr;
  list_ = nullptr;
  // Closed without an answer: rejected, then deleted.
  dialog->reject();
}

}  // namespace settings
