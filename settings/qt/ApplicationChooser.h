#pragma once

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
};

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
};

}  // namespace settings
