#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <functional>
#include <optional>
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

  void SetSource(Source source) {
    m_Source = std::move(source);
    m_Known.reset();
  }
  void Choose(QWidget* window, Answer answer) override;
  void Cancel() override;
  // Looked up in the list read when first asked (or when the chooser last opened).
  const ChosenApplication* Find(const std::string& identifier) override;

  // The open dialog and its list; nullptr while closed.
  QDialog* Dialog() const { return m_Dialog; }
  QListWidget* List() const { return m_List; }

 private:
  Source m_Source;
  std::vector<ChosenApplication> m_Shown;
  std::optional<std::vector<ChosenApplication>> m_Known;
  QPointer<QDialog> m_Dialog;
  QPointer<QListWidget> m_List;
};

}  // namespace settings
