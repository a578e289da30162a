#pragma once

#include <QIcon>
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace settings {

// An installed application the user picked for a profile of its own.
struct ChosenApplication {
  std::string name;        // what the user sees
  std::string identifier;  // the desktop entry's id, as the agent names the front application
  int32_t fileType = 0;    // its creator code; 0 when it has none
  std::string icon;        // the entry's icon: a theme name or a file; empty without one
};

// An application's icon from its desktop entry: an absolute file, else a theme icon name.
inline QIcon ApplicationIcon(const std::string& icon) {
  if (icon.empty()) return {};
  const QString name = QString::fromStdString(icon);
  return icon.front() == '/' ? QIcon(name) : QIcon::fromTheme(name);
}

// Asks the user for one installed application. The answer comes later (the dialog is
// window-modal and the window keeps running); a chooser closed without a choice never answers.
class ApplicationChooser {
 public:
  using Answer = std::function<void(const ChosenApplication&)>;
  virtual ~ApplicationChooser() = default;
  // Replaces any question still open.
  virtual void Choose(QWidget* window, Answer answer) = 0;
  // Closes an open question without an answer.
  virtual void Cancel() = 0;
  // The installed application with this desktop entry id, to show a profile by its name and
  // icon; nullptr when none is known.
  virtual const ChosenApplication* Find(const std::string& identifier) {
    (void)identifier;
    return nullptr;
  }
};

}  // namespace settings
