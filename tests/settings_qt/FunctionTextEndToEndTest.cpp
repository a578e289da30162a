#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <optional>

#include "ActionHostPlatform.h"
#include "ColorWell.h"
#include "Controller.h"
#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeFunctionTextView.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "FakeResolutionView.h"
#include "FakeSmartSearchPanelView.h"
#include "FunctionSetView.h"
#include "QtCommandBar.h"
#include "SettingsApplication.h"
#include "TestFolder.h"
#include "actionhost/ActionPorts.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

// The settings window and the function manager in one process: one notification centre, one
// installation root and home, one virtual clock. Only the files and the notification connect
// the two, as between the real programs.
class FunctionTextEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetsApp();
    root.CopyShippedData();
    manager = std::make_unique<Controller>(actionPlatform);
    manager->awakeFromNib();
    window.emplace(settingsPlatform, [this] { ++quits; });
    window->Start();
    center.Post("Tavrin_Borvale_T_Interface_AddDevice", PlistDict{{"DeviceID", PlistValue(int32_t{305397776})}});
    ports.clock.AdvanceBy(0);
  }
  void TearDown() override {
    window.reset();
    manager.reset();
  }

  settings::FunctionSetView& Tab() { return window->FunctionSet(); }
  void Apply() {
    QTest::mouseClick(Tab().CommandBar().ApplyButton(), Qt::LeftButton);
    ports.clock.AdvanceBy(4);
  }
  void PressAButton() {
    PlistDict function{{"Group", PlistValue("Office")},
                       {"Name", PlistValue("Copy")},
                       {"Param1", PlistValue("")},
                       {"Param2", PlistValue("")}};
    center.Post("Tavrin_Borvale_Func_Action", PlistDict{{"Function", PlistValue(std::move(function))}});
  }

  TestFolder root;
  Locations locations{root.File("Applications"), root.File("home"), root.File("Resources")};
  ActionPorts ports;
  FakeNotificationCenter center;
  FakePreferences preferences{{"en"}};
  FakeDisplays displays;
  FakeFunctionTextView text;
  FakeResolutionView resolution;
  FakeSmartSearchPanelView panel;
  ActionHostPlatform actionPlatform{ports.clock,     ports.log,       center,          ports.keys,
                                    ports.events,    ports.workspace, ports.clipboard, ports.fileManager,
                                    ports.systemProcess, ports.player, preferences,   locations,
                                    root.File("home"), text,          resolution,      panel};
  settings::SettingsPlatform settingsPlatform{ports.clock, ports.log, center, preferences, displays, locations};
  int quits = 0;
  std::unique_ptr<Controller> manager;
  std::optional<settings::SettingsApplication> window;
};

TEST_F(FunctionTextEndToEndTest, AppliedColourAndSizeShowOnTheNextFunctionAndASwitchedOffTextShowsNone) {
  ASSERT_EQ(window->Window().Tabs()->indexOf(&Tab()) >= 0, true);
  // The shipped look first: white, 30 points.
  PressAButton();
  ASSERT_EQ(text.Texts().size(), 1u);
  EXPECT_EQ(text.Color(), (RGBAColor{1, 1, 1, 1}));
  EXPECT_EQ(text.Size(), 30);

  QComboBox* size = Tab().TextSize();
  const int fifty = size->findText("50");
  size->setCurrentIndex(fifty);
  emit size->activated(fifty);
  QTest::mouseClick(Tab().ColorWellButton(), Qt::LeftButton);
  ASSERT_NE(Tab().ColorWellButton()->Chooser(), nullptr);
  Tab().ColorWellButton()->Chooser()->setCurrentColor(Qt::red);
  Tab().ColorWellButton()->Chooser()->accept();
  Apply();

  text.ClearTexts();
  PressAButton();
  ASSERT_EQ(text.Texts().size(), 1u);
  EXPECT_FALSE(text.Texts()[0].empty());
  EXPECT_EQ(text.Color(), (RGBAColor{1, 0, 0, 1}));
  EXPECT_EQ(text.Size(), 50);

  Tab().ShowFunction()->click();
  Apply();
  text.ClearTexts();
  PressAButton();
  EXPECT_TRUE(text.Texts().empty());
  // The function itself still ran: the copy chord went out both times and again now.
  EXPECT_EQ(ports.keys.Keys().size(), 12u);
  EXPECT_EQ(quits, 0);
}

}  // namespace
