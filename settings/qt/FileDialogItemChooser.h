#pragma once

#include <QPointer>

#include "ItemChooser.h"

class QFileDialog;

namespace settings {

// The chooser as a window-modal file dialog in which Open takes the selected file or folder,
// and a double click still enters a folder.
class FileDialogItemChooser : public ItemChooser {
 public:
  ~FileDialogItemChooser() override;
  void Choose(QWidget* window, const QString& startFolder, std::function<void(const QString&)> answer) override;
  void Cancel() override;

 private:
  QPointer<QFileDialog> dialog_;
};

}  // namespace settings
