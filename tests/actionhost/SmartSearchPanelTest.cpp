/*
 * Checks the search panel's choice of engine and its opening and closing, with a fake view that
 * records the calls made on it. SetParam stores language and engine and selects the matching row,
 * ShowOrHide toggles the panel, and OnPanelSearch reads the row back, searches through the browser
 * object and closes. Tests that search compare the opened address with one produced by a separate
 * BrowserFunc.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ActionPorts.h"
#include "FakeSmartSearchPanelView.h"
#include "SmartSearchPanel.h"

namespace {

using Call = FakeSmartSearchPanelView::Call;

class SmartSearchPanelTest : public ::testing::Test {
 protected:
  ActionPorts ports;
  FakeSmartSearchPanelView view;
  // The panel is handed its own BrowserFunc, which works on the fakes in ports, so ports has to be
  // declared first.
  SmartSearchPanel panel{view, std::make_unique<BrowserFunc>(ports.keys, ports.clipboard, ports.clock, ports.workspace,
                                                             ports.fileManager, ports.log, "/home/ana")};

  // Gets the expected address by running the same search directly, so no test spells out an
  // engine's URL. The workspace is cleared before and after, leaving only the panel's own openings
  // for the test to see. Returns an empty string if nothing was opened.
  std::string AddressFor(const std::string& language, const std::string& engine) {
    BrowserFunc browser(ports.keys, ports.clipboard, ports.clock, ports.workspace, ports.fileManager, ports.log,
                        "/home/ana");
    ports.workspace.Clear();
    browser.SmartSearch(language, engine);
    std::string address = ports.workspace.Opened().empty() ? std::string() : ports.workspace.Opened().back();
    ports.workspace.Clear();
    return address;
  }
};

// Finder has no row of its own here, so the panel replaces it with Google in row 0.
TEST_F(SmartSearchPanelTest, FinderIsOfferedAsGoogle) {
  panel.SetParam("French", "Finder");
  EXPECT_EQ(panel.GetLanguage(), "French");
  EXPECT_EQ(panel.GetSearchTool(), "Google");
  EXPECT_EQ(view.SelectedRow(), 0);
}

TEST_F(SmartSearchPanelTest, InternetEnginesSelectTheirRows) {
  const std::pair<const char*, int> cases[] = {{"Google", 0}, {"Wikipedia", 3}, {"Rambler", 6}};
  for (const auto& [engine, row] : cases) {
    SCOPED_TRACE(engine);
    panel.SetParam("English", engine);
    EXPECT_EQ(panel.GetSearchTool(), engine);
    EXPECT_EQ(view.SelectedRow(), row);
  }
}

TEST_F(SmartSearchPanelTest, UnknownOrMissingEngineIsKeptWithoutSelecting) {
  panel.SetParam("English", "AltaVista");
  EXPECT_EQ(panel.GetSearchTool(), "AltaVista");
  panel.SetParam("English", "");
  EXPECT_EQ(panel.GetSearchTool(), "");
  // Neither call touches the view, so an engine without a row leaves the selection as it was.
  EXPECT_TRUE(view.Calls().empty());
}

TEST_F(SmartSearchPanelTest, ShownAgainWhileVisibleItCloses) {
  panel.SetParam("English", "Google");
  panel.ShowOrHide();
  EXPECT_TRUE(view.Shown());
  EXPECT_TRUE(panel.IsVisible());
  panel.SetParam("English", "Google");
  panel.ShowOrHide();
  EXPECT_FALSE(view.Shown());
  // The second SelectRow comes from SetParam, which selects even while the panel is open. Closing
  // orders the window out first and then ends the modal session.
  EXPECT_EQ(view.Calls(), (std::vector<Call>{Call::SelectRow, Call::OrderFrontRegardless, Call::SelectRow,
                                             Call::OrderOut, Call::EndModalSession}));
}

TEST_F(SmartSearchPanelTest, SearchButtonSearchesWithTheChosenRowAndCloses) {
  const std::string youtube = AddressFor("Korean", "YouTuBe");
  panel.SetParam("Korean", "Finder");
  panel.ShowOrHide();
  // Finder had become Google, row 0, so finding YouTuBe afterwards proves that the row is read
  // when the button is pressed.
  view.SelectRow(4);  // the user picks YouTuBe
  panel.OnPanelSearch();
  EXPECT_EQ(ports.workspace.Opened(), std::vector<std::string>{youtube});
  EXPECT_EQ(panel.GetSearchTool(), "YouTuBe");
  EXPECT_FALSE(view.Shown());
  EXPECT_EQ(view.Calls().back(), Call::EndModalSession);
}

TEST_F(SmartSearchPanelTest, RowOutsideTheEnginesKeepsTheEngine) {
  const std::string wikipedia = AddressFor("English", "Wikipedia");
  panel.SetParam("English", "Wikipedia");
  // Row 7 lies past the engines, so the engine given to SetParam is still the one searched.
  view.SelectRow(7);
  panel.OnPanelSearch();
  EXPECT_EQ(ports.workspace.Opened(), std::vector<std::string>{wikipedia});
}

TEST_F(SmartSearchPanelTest, WithoutABrowserTheSearchButtonOnlyCloses) {
  FakeSmartSearchPanelView bareView;
  // A null browser is allowed: the search is skipped, but the closing step must still run.
  SmartSearchPanel bare(bareView, nullptr);
  bare.SetParam("English", "Google");
  bare.ShowOrHide();
  bare.OnPanelSearch();
  EXPECT_FALSE(bareView.Shown());
  EXPECT_TRUE(ports.keys.Keys().empty());
  EXPECT_TRUE(ports.workspace.Opened().empty());
}

}  // namespace
