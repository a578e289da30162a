#pragma once

#include <memory>
#include <string>

#include "BrowserFunc.h"

class SmartSearchPanelView;

// The logic of the search panel, which lets the user pick an internet engine before the
// search runs. Its window lists the engines from Google to Rambler, one row each.
class SmartSearchPanel {
 public:
  // browser may be null: the panel then only hides on search.
  SmartSearchPanel(SmartSearchPanelView& view, std::unique_ptr<BrowserFunc> browser);

  // Either key may be empty. The Finder is not offered in the panel: it preselects Google.
  void SetParam(const std::string& language, const std::string& engine);
  // The panel's search button.
  void OnPanelSearch();
  // After SetParam: a visible panel is hidden (ending any modal session), a hidden one comes
  // to the front without taking the focus from the front application.
  void ShowOrHide();
  bool IsVisible() const;

  const std::string& GetLanguage() const { return m_strLanguage; }
  const std::string& GetSearchTool() const { return m_strSearchTool; }

 private:
  void Hide();

  SmartSearchPanelView& view_;
  std::string m_strLanguage;
  std::string m_strSearchTool;
  std::unique_ptr<BrowserFunc> m_browser;
};
