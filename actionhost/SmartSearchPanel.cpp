/*
 * Keeps the language and engine keys of a pending search and hands them to the browser object when
 * the search button is pressed. SetParam must come first, as it stores both keys and preselects a
 * row; OnPanelSearch then lets the selected row override the stored engine.
 */
#include "SmartSearchPanel.h"

#include <iterator>

#include "FunctionCatalogue.h"
#include "SmartSearchPanelView.h"

namespace {
// Row r of the panel is the engine at position r + 1 (the Finder, position 0, has no row).
constexpr int kEngineRows = static_cast<int>(std::size(SmartSearch_SearchTool_Array)) - 1;
}  // namespace

SmartSearchPanel::SmartSearchPanel(SmartSearchPanelView& view, std::unique_ptr<BrowserFunc> browser)
    : view_(view), m_browser(std::move(browser)) {}

void SmartSearchPanel::SetParam(const std::string& language, const std::string& engine) {
  m_strLanguage = language;
  m_strSearchTool = engine;
  if (engine.empty()) return;
  const int position = FunctionCatalogue::SmartSearchEngineIndex(engine);
  // An unknown engine key stays stored, and the view keeps its earlier selection.
  if (position < 0) return;
  if (position == 0) {
    m_strSearchTool = std::string(SmartSearch_SearchTool_Array[1].key);
    view_.SelectRow(0);
  } else {
    view_.SelectRow(position - 1);
  }
}

void SmartSearchPanel::OnPanelSearch() {
  if (m_browser) {
    const int row = view_.SelectedRow();
    // Row 0 gives array entry 1. A row outside the range, such as -1 for no selection, leaves the
    // engine from SetParam in force.
    if (row >= 0 && row < kEngineRows) m_strSearchTool = std::string(SmartSearch_SearchTool_Array[row + 1].key);
    m_browser->SmartSearch(m_strLanguage, m_strSearchTool);
  }
  Hide();
}

void SmartSearchPanel::ShowOrHide() {
  if (view_.IsVisible())
    Hide();
  else
    view_.OrderFrontRegardless();
}

bool SmartSearchPanel::IsVisible() const { return view_.IsVisible(); }

void SmartSearchPanel::Hide() {
  view_.OrderOut();
  view_.EndModalSession();
}
