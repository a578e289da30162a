/*
 * Asks for one existing file or folder in a window-modal dialog and hands the path to a callback.
 * Choose first cancels a dialog still open, so one chooser has at most one dialog, and it returns
 * at once: the answer comes later through the finished signal. A rejected dialog gives no answer.
 */
#include "FileDialogItemChooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace settings {

namespace {

// A file dialog whose Open accepts an existing folder as well as a file.
class FileOrFolderDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  QString Chosen() const { return chosen_; }

  void accept() override {
    const QStringList files = selectedFiles();
    // A single existing selection is taken here, because in ExistingFile mode the base class would
    // enter a selected folder instead of returning it.
    if (files.size() == 1 && QFileInfo::exists(files.first())) {
      chosen_ = files.first();
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
    if (result() == QDialog::Accepted && !selectedFiles().isEmpty()) chosen_ = selectedFiles().first();
  }

 private:
  QString chosen_;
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
  dialog_ = dialog;
  dialog->open();
}

void FileDialogItemChooser::Cancel() {
  if (!dialog_) return;
  QFileDialog* dialog = dialog_;
  dialog_ = nullptr;
  // Cut before reject, which emits finished, so that nothing reacts to a dialog being dropped.
  QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
  dialog->reject();
}

}  // namespace settings
