#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace settings {

// Asks the user for one file or folder without blocking the event loop.
class ItemChooser {
 public:
  virtual ~ItemChooser() = default;
  // Opens the chooser over the window, starting in the folder; answer gets the chosen local
  // path, at most once, and never after Cancel or when the user declines.
  virtual void Choose(QWidget* window, const QString& startFolder, std::function<void(const QString&)> answer) = 0;
  // Closes an open chooser without an answer.
  virtual void Cancel() = 0;
};

}  // namespace settings
