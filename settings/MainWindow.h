#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace settings {

// One entry of a pop-up: its title and its tag (a device ID or a language index).
struct PopUpItem {
  std::string title;
  int64_t tag = 0;
  bool operator==(const PopUpItem&) const = default;
};

// One tab: its identifier (which view it shows) and its caption.
struct TabItem {
  std::string identifier;
  std::string caption;
  bool operator==(const TabItem&) const = default;
};

// The main window as the controller drives it: the device and language pop-ups with their
// captions, the tabs and a status line. Showing never calls back into the controller; only the
// user's own choices do.
class MainWindow {
 public:
  virtual ~MainWindow() = default;
  // selected: position in the list, -1 for none.
  virtual void ShowDeviceList(const std::vector<PopUpItem>& items, int selected) = 0;
  virtual void ShowLanguageList(const std::vector<PopUpItem>& items, int selected) = 0;
  virtual void ShowCaptions(const std::string& deviceCaption, const std::string& languageCaption) = 0;
  virtual void ShowTabs(const std::vector<TabItem>& tabs) = 0;
  virtual void ShowSelectedTab(int index) = 0;
  // An empty text clears the line.
  virtual void ShowStatus(const std::string& text, bool failure) = 0;
  // Above the selected tab: which of its files is damaged and why, with a button that restores
  // the shipped settings. An empty text hides it.
  virtual void ShowDamagedDocument(const std::string& text, const std::string& restoreCaption) = 0;
};

}  // namespace settings
