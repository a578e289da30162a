#pragma once

#include <string>

// The uninstaller's window as its controller sees it.
class UninstallerView {
 public:
  virtual ~UninstallerView() = default;
  // An alert sheet on the window; its end reaches the controller's sheetDidEnd with 1 for
  // the default button and 0 for the alternate one.
  virtual void ShowSheet(const std::string& title, const std::string& message, const std::string& defaultButton,
                         const std::string& alternateButton) = 0;
  virtual void Quit() = 0;
};
