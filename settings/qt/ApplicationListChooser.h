#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <functional>
#include <vector>

#include "ApplicationChooser.h"

namespace settings {

// The chooser of the settings window: a window-modal list of the installed applications,
// sorted by name, read afresh each time it opens.
class ApplicationListChooser : public ApplicationChooser {
 public:
  using Source = std::function<std::vector<ChosenApplication>()>;
  explicit ApplicationListChooser(Source source = {}) : m_Source(std::move(source)) {}
  ~ApplicationListChooser() override;

  void SetSource(Source source) { m_Source = std::move(source); }
  void Choose(QWidget* window, Answer answer) override;
  void Cancel() override;

  // The open dialog and its list; nullptr while closed.
  QDialog* Dialog() const { return m_Dialog; }
  QListWidget* List() const { return m_List; }

 private:
  Source m_Source;
  std::vector<ChosenApplication> m_Shown;
  QPointer<QDialog> m_Dialog;
  QPointer<QListWidget> m_List;
};

}  // namespace settings
