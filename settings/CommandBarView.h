#pragma once

#include <string>

namespace settings {

// What the shared command bar shows: the four command buttons (Default, Cancel, Apply, OK),
// the progress bar of the busy period and a status line.
class CommandBarView {
 public:
  virtual ~CommandBarView() = default;
  virtual void SetCommandsEnabled(bool enabled) = 0;
  // 0 to 100; hidden while idle.
  virtual void ShowProgress(bool visible, int value) = 0;
  // An empty text clears the line.
  virtual void ShowStatus(const std::string& text, bool failure) = 0;
};

}  // namespace settings
