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
  explicit ApplicationListChooser(Source source = {}) : source_(std::move(source)) {}
  ~ApplicationListChooser() override;

  void SetSource(Source source) {
    source_ = std::move(source);
    known_.reset();
  }
  void Choose(QWidget* window, Answer answer) override;
  void Cancel() override;
  // Looked up in the list read when first asked (or when the chooser last opened).
  const ChosenApplication* Find(const std::string& identifier) override;

  // The open dialog and its list; nullptr while closed.
  QDialog* Dialog() const { return dialog_; }
  QListWidget* List() const { return list_; }

 private:
  Source source_;
  std::vector<ChosenApplication> shown_;
  std::optional<std::vector<ChosenApplication>> known_;
  QPointer<QDialog> dialog_;
  QPointer<QListWidget> list_;
};

}  // namespace settings
