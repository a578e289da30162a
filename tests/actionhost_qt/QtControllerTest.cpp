/*
 * Drives the real Qt windows through the controller while the clock, bus, workspace and other
 * services are fakes. A test creates the controller, calls awakeFromNib and then sends functions
 * as notifications; effects show up in the widgets or in the recorded workspace calls. Time moves
 * only through ports.clock, so fading is checked without waiting.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "ActionHostPlatform.h"
#include "actionhost/ActionPorts.h"
#include "ColorView.h"
#include "Controller.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "QtOverlayWindow.h"
#include "QtResolutionPanel.h"
#include "QtSmartSearchPanel.h"
#include "TestFolder.h"
#include "WidgetsTestApp.h"

namespace {

// The real windows driven by the controller on virtual time.
class QtControllerTest : public ::testing::Test {
 protected:
  // Wraps the function in the nested dictionary that the controller expects. Param1 is present
  // even when empty.
  void Send(const std::string& group, const std::string& name, const std::string& param1 = "") {
    PlistDict function{{"Group", PlistValue(group)}, {"Name", PlistValue(name)}, {"Param1", PlistValue(param1)}};
    notifications.Post("Tavrin_Borvale_Func_Action", {{"Function", PlistValue(std::move(function))}});
  }

  // Members are initialised in the order of declaration, and Qt needs the application object
  // before the three windows below are built. The platform comes last because its initialiser uses
  // the members above it.
  QApplication* app = EnsureWidgetsApp();  // before any widget
  TestFolder home;
  ActionPorts ports;
  FakeNotificationCenter notifications;
  FakePreferences preferences{{"en"}};
  QtOverlayWindow overlay;
  QtResolutionPanel resolution;
  QtSmartSearchPanel searchPanel;
  ActionHostPlatform platform{ports.clock,     ports.log,           notifications,    ports.keys,
                              ports.events,    ports.workspace,     ports.clipboard,  ports.fileManager,
                              ports.systemProcess, ports.player,    preferences,
                              Locations(SUITE_DATA_DIR "/Applications", home.Path(), SUITE_DATA_DIR "/Resources"),
                              home.Path(),     overlay,             resolution,       searchPanel};
};

TEST_F(QtControllerTest, FunctionTextAndResolutionComeAndGo) {
  Controller controller(platform);
  controller.awakeFromNib();
  EXPECT_FALSE(overlay.TrackingWindow().isVisible());
  EXPECT_FALSE(resolution.isVisible());
  EXPECT_FALSE(searchPanel.isVisible());

  Send("System", "PageUp");
  EXPECT_TRUE(overlay.TrackingWindow().isVisible());
  EXPECT_EQ(overlay.View().Str(), QStringLiteral("Page Up"));
  // The shipped look: white text of 30 points.
  EXPECT_EQ(overlay.View().StrColor(), QColor(Qt::white));
  EXPECT_EQ(overlay.View().StrSize(), 30);
  ports.clock.AdvanceTo(1.55);
  // Shown at 0, the text has had 15 ticks by 1.55, five of them fading, which leaves 0.5. The
  // tolerance allows for rounding in the opacity Qt stores.
  EXPECT_NEAR(overlay.TrackingWindow().windowOpacity(), 0.5, 0.01);
  ports.clock.AdvanceTo(2.05);
  EXPECT_FALSE(overlay.TrackingWindow().isVisible());

  Send("Mouse", "ShowDPI", "1600");
  EXPECT_TRUE(resolution.isVisible());
  EXPECT_EQ(resolution.Text(), QStringLiteral("1600"));
  // The value was sent at 2.05 and lasts one second, so it is gone by 3.1.
  ports.clock.AdvanceTo(3.1);
  EXPECT_FALSE(resolution.isVisible());
}

TEST_F(QtControllerTest, SearchPanelButtonRunsTheSearch) {
  Controller controller(platform);
  controller.awakeFromNib();
  // Connects the button to the panel logic for this test. The lambda holds the local controller by
  // reference, so clicks are valid only while that controller exists.
  searchPanel.SetSearchHandler([&] { controller.GetSmartSearchPanel().OnPanelSearch(); });

  // Param1 packs language, engine and a flag, separated by commas; Rambler is row 6.
  Send("Browser", "SmartSearch", "English,Rambler,True");
  EXPECT_TRUE(searchPanel.isVisible());
  EXPECT_EQ(searchPanel.SelectedRow(), 6);
  // The row is changed after opening, so the address must come from Google in row 0 and not from
  // the Rambler that was sent. English from Param1 still appears as hl=en.
  searchPanel.SelectRow(0);
  searchPanel.SearchButton().click();
  EXPECT_FALSE(searchPanel.isVisible());
  ASSERT_EQ(ports.workspace.Opened().size(), 1u);
  EXPECT_NE(ports.workspace.Opened()[0].find("/search?hl=en&q="), std::string::npos);
}

}  // namespace
