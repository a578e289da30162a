#include "FileDialogItemChooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace settings {

namespace {

// A file dialog whose Open accepts an existing folder as well as a file.
class FileOrFolderDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  QString Chosen() const { return m_Chosen; }

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && QFileInfo::exists(files.first())) {
      m_Chosen = files.first();
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
    if (result() == QDialog::Accepted && !selectedFiles().isEmpty()) m_Chosen = selectedFiles().first();
  }

 private:
  QString m_Chosen;
};

}  // namespace

FileDialogItemChooser::~FileDialogItemChooser() { Cancel(); }

void FileDialogItemChooser::Choose(QWidget* window, const QString& startFolder,
                                   std::function<void(const QString&)> answer) {
  Cancel();
  auto* dialog = new FileOrFolderDialog(window, QString(), startFolder);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The platform's own dialog cannot take a folder and a file from one Open button.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setWindowModality(Qt::WindowModal);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer = std::move(answer)](int result) {
    if (result == QDialog::Accepted && !dialog->Chosen().isEmpty()) answer(dialog->Chosen());
  });
  m_Dialog = dialog;
  dialog->open();
}

void FileDialogItemChooser::Cancel() {
  if (!m_Dialog) return;
  QFileDialog* dialog = m_Dialog;
  m_Dialog = nullptr;
  QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
  dialog->reject();
}

}  // namespace settings
