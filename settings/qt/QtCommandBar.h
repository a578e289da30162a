#pragma once

#include <QWidget>
#include <functional>

#include "CommandBar.h"
#include "CommandBarView.h"

class LanguageXml;
class QLabel;
class QProgressBar;
class QPushButton;

namespace settings {

// The command row every editing tab shows at its foot: status line, progress bar, and the
// Default, Cancel, Apply and OK buttons. A tab configures what they do (Bar().Configure).
class QtCommandBar : public QWidget, public CommandBarView {
 public:
  QtCommandBar(Clock& clock, Log& log, std::function<void()> quit, QWidget* parent = nullptr);

  CommandBar& Bar() { return bar_; }
  // Captions of the buttons and the status line.
  void SetLanguage(const LanguageXml& language);

  QPushButton* DefaultButton() const { return m_btDefault; }
  QPushButton* CancelButton() const { return m_btCancel; }
  QPushButton* ApplyButton() const { return m_btApply; }
  QPushButton* OkButton() const { return m_btOk; }
  QProgressBar* Progress() const { return m_piProgress; }
  QLabel* Status() const { return status_; }

  void SetCommandsEnabled(bool enabled) override;
  void ShowProgress(bool visible, int value) override;
  void ShowStatus(const std::string& text, bool failure) override;

 private:
  QLabel* status_;
  QProgressBar* m_piProgress;
  QPushButton* m_btDefault;
  QPushButton* m_btCancel;
  QPushButton* m_btApply;
  QPushButton* m_btOk;
  CommandBar bar_;
};

}  // namespace settings
