#pragma once

#include <QWidget>
#include <functional>

#include "UninstallerView.h"

class MyController;
class QMessageBox;
class QPushButton;

// The uninstaller's window: a short explanation, Uninstall and Cancel; the closing
// question comes as a window-modal sheet.
class UninstallerWindow : public QWidget, public UninstallerView {
 public:
  explicit UninstallerWindow(std::function<void()> quit, QWidget* parent = nullptr);
  void SetController(MyController* controller) { controller_ = controller; }

  void ShowSheet(const std::string& title, const std::string& message, const std::string& defaultButton,
                 const std::string& alternateButton) override;
  void Quit() override { quit_(); }

  QPushButton* UninstallButton() const { return uninstall_; }
  QPushButton* CancelButton() const { return cancel_; }
  QMessageBox* Sheet() const { return sheet_; }

 private:
  std::function<void()> quit_;
  MyController* controller_ = nullptr;
  QPushButton* uninstall_;
  QPushButton* cancel_;
  QMessageBox* sheet_ = nullptr;
};
