#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BoardFuncView.h"
#include <QDir>
#include "PenFuncView.h"
#include "PenXmlManager.h"
#include "BoardXmlManager.h"
#include "FakeClock.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "FunctionViewFakes.h"
#include "KeyboardFuncView.h"
#include "KeyboardXmlManager.h"
#include "LanguageXml.h"
#include "MouseFuncView.h"
#include "MouseXmlManager.h"
#include "QtCommandBar.h"
#include "TMouseFuncView.h"
#include "TMouseXmlManager.h"
#include "UIButtonXml.h"
#include "UITool.h"
#include "TestFolder.h"
#include "UIXml.h"
#include "XmlIndex.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

using settings::FunctionView;

constexpr int32_t kTablet = 305397776;

// A description button admitting clicks, office and mouse functions.
std::string UIButton(int uiIndex, int index, const char* type) {
  return "<dict><key>UIIndex</key><integer>" + std::to_string(uiIndex) + "</integer><key>Index</key><integer>" +
         std::to_string(index) + "</integer><key>Type</key><string>" + type +
         "</string><key>Enable</key><string>True</string><key>FunctionMask</key><array>"
         "<dict><key>Group</key><string>Click</string><key>Name</key><string>All</string></dict>"
         "<dict><key>Group</key><string>Office</string><key>Name</key><string>All</string></dict>"
         "<dict><key>Group</key><string>Mouse</string><key>Name</key><string>All</string></dict></array></dict>";
}

// One function tab over per-user copies of the shipped tablet's documents, on virtual time.
class ExtraFunctionTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.CopyShippedData();
    locations.SetNames("Tavrin", "Borvale");
    std::filesystem::create_directories(locations.UserDeviceFolder(kTablet));
    for (const char* file : {"Board.xml", "TMouse.xml", "Mouse.xml", "Keyboard.xml"})
      std::filesystem::copy_file(Shipped(file), User(file));
    ASSERT_TRUE(description.LoadXmlFile(locations.DeviceUIPath(kTablet)));
    language.LaodLanguage(locations.StringFolder());
    language.SetLanguageIndex(language.FindEnglishLanguageIndex());
  }
  std::string Shipped(const std::string& file) const { return locations.ShippedDeviceFolder(kTablet) + "/" + file; }
  std::string User(const std::string& file) const { return locations.UserDeviceFolder(kTablet) + "/" + file; }
  settings::FunctionViewServices Services() {
    return {clock, log, center, locations, editors, chooser, [this] { ++quits; }};
  }
  // A description of the mouse and keyboard rows of our own.
  void DescribeMouseAndKeyboard() {
    const std::string path = root.Write(
        "MiceUI.xml",
        PlistText("<dict><key>Buttons</key><array>" + UIButton(301, 1, "MouseButton") +
                  UIButton(302, 6, "MouseButton") + UIButton(303, 7, "MouseButton") +
                  UIButton(304, 1, "MouseDPIButton") + UIButton(401, 1, "KeyboardConsumerButton") +
                  UIButton(402, 2, "KeyboardConsumerButton") +
                  "</array><key>MouseView</key><dict><key>CursorSpeed</key><dict><key>Show</key><string>True</string>"
                  "<key>Enable</key><string>True</string></dict></dict></dict>"));
    ASSERT_TRUE(description.LoadXmlFile(path));
  }
  void Show(FunctionView& view, settings::TabDocument document) {
    view.resize(900, 620);
    view.show();
    view.SetLanguage(language);
    view.BeUnActive();
    view.BeActive();
    view.DeviceChange(kTablet, &description, document);
  }
  void Profile(FunctionView& view, int index) {
    view.AppList()->setCurrentIndex(index);
    emit view.AppList()->activated(index);
  }
  void Choose(FunctionView& view, int row, const char* group, const char* name) {
    view.SelectRow(row);
    QAction* action = FindAction(view.FuncList()->menu(), XmlIndex::FunctionXmlToIndex(group, name));
    ASSERT_NE(action, nullptr) << group << " " << name;
    action->trigger();
  }
  void EndBusyPeriod() {
    for (int tick = 0; tick <= settings::CommandBar::kLastTick; ++tick)
      clock.AdvanceBy(settings::CommandBar::kTickSeconds);
  }
  // Only Apply or OK writes; OK tells the agent once and quits after the busy period.
  void ExpectOkWritesOnce(FunctionView& view, const std::string& file, const std::function<void()>& checkSaved) {
    EXPECT_EQ(ReadAll(User(file)), ReadAll(Shipped(file)));
    EXPECT_TRUE(center.PostedNotifications().empty());
    QTest::mouseClick(view.CommandBar().OkButton(), Qt::LeftButton);
    checkSaved();
    ASSERT_EQ(center.PostedNotifications().size(), 1u);
    EXPECT_EQ(center.PostedNotifications()[0].name, "T_NivoCenter_SetDevice");
    EXPECT_EQ(center.PostedNotifications()[0].userInfo.at("Device"), PlistValue(int64_t{kTablet}));
    EXPECT_EQ(quits, 0);
    EndBusyPeriod();
    EXPECT_EQ(quits, 1);
  }

  const bool app = (EnsureWidgetsApp(), true);
  TestFolder root;
  Locations locations{root.File("Applications"), root.File("home/.config"), root.File("Resources")};
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter center;
  FakeEditorSource editors;
  FakeApplicationChooser chooser;
  FakePreferences preferences{{"en"}};
  LanguageXml language{preferences};
  settings::UIXml description;
  int quits = 0;
};

TEST_F(ExtraFunctionTabsTest, BoardButtonAndScrollSpeedAreWrittenByOkAndAPushSelectsTheRow) {
  BoardXmlManager manager;
  ASSERT_TRUE(manager.LoadBoardXml(User("Board.xml")));
  ASSERT_TRUE(manager.LoadDefaultBoardXml(Shipped("Board.xml")));
  settings::BoardFuncView view(Services());
  Show(view, &manager);
  EXPECT_EQ(view.NumButtonToShow(), 26);
  EXPECT_EQ(view.ScrollSpeed()->value(), 5);
  view.ButtonPush(3, "BoardHardButton");
  EXPECT_EQ(view.SelectedRow(), 2);

  Profile(view, 0);
  Choose(view, 0, "Office", "Paste");
  view.ScrollSpeed()->setValue(8);
  ExpectOkWritesOnce(view, "Board.xml", [&] {
    BoardXmlManager saved;
    ASSERT_TRUE(saved.LoadBoardXml(User("Board.xml")));
    EXPECT_EQ(saved.GetBoardXml().GetScrollSpeedValue(), 8);
    EXPECT_EQ(saved.GetBoardXml().GetGlobalProfile()->GetButton(1, "BoardHardButton")->GetFunctionXml().GetFuncName(),
              "Paste");
  });
}

TEST_F(ExtraFunctionTabsTest, BoardApplyKeepsTheStripModeTheAgentStoredAfterTheTabLoaded) {
  BoardXmlManager manager;
  ASSERT_TRUE(manager.LoadBoardXml(User("Board.xml")));
  ASSERT_TRUE(manager.LoadDefaultBoardXml(Shipped("Board.xml")));
  settings::BoardFuncView view(Services());
  Show(view, &manager);
  // The tablet reported a new mode of the second strip; the agent stored it.
  BoardXmlManager agentSide;
  ASSERT_TRUE(agentSide.LoadBoardXml(User("Board.xml")));
  ASSERT_TRUE(agentSide.SaveTouchScrollModel(1, 2));

  QTest::mouseClick(view.CommandBar().ApplyButton(), Qt::LeftButton);
  BoardXmlManager saved;
  ASSERT_TRUE(saved.LoadBoardXml(User("Board.xml")));
  EXPECT_EQ(saved.GetBoardXml().GetTouchScrollArray().GetTouchScrollXml(0)->GetTouchScrollModel(), 0);
  EXPECT_EQ(saved.GetBoardXml().GetTouchScrollArray().GetTouchScrollXml(1)->GetTouchScrollModel(), 2);
}

TEST_F(ExtraFunctionTabsTest, TabletMouseModeScrollLevelAndButtonAreWrittenByOk) {
  TMouseXmlManager manager;
  ASSERT_TRUE(manager.LoadTMouseXml(User("TMouse.xml")));
  ASSERT_TRUE(manager.LoadDefaultTMouseXml(Shipped("TMouse.xml")));
  settings::TMouseFuncView view(Services());
  Show(view, &manager);
  EXPECT_EQ(view.NumButtonToShow(), 8);
  EXPECT_TRUE(view.WorkMode(0)->isChecked());  // stored "Absolute": "Pen"
  EXPECT_FALSE(view.RelativeSpeed()->isEnabled());
  EXPECT_TRUE(view.VerticalScrollBox()->isVisible());

  QTest::mouseClick(view.WorkMode(1), Qt::LeftButton);
  EXPECT_EQ(manager.GetTMouseXml().GetMode(), "Relative");
  EXPECT_TRUE(view.RelativeSpeed()->isEnabled());
  view.VerticalScroll()->setCurrentIndex(3);
  emit view.VerticalScroll()->activated(3);
  Profile(view, 0);
  Choose(view, 4, "Office", "Undo");
  ExpectOkWritesOnce(view, "TMouse.xml", [&] {
    TMouseXmlManager saved;
    ASSERT_TRUE(saved.LoadTMouseXml(User("TMouse.xml")));
    EXPECT_EQ(saved.GetTMouseXml().GetMode(), "Relative");
    EXPECT_EQ(saved.GetTMouseXml().GetVScrollLevel(), 3);
    EXPECT_EQ(saved.GetTMouseXml().GetHScrollLevel(), 1);
    EXPECT_EQ(saved.GetTMouseXml().GetGlobalProfile()->GetButton(5, "TMouseButton")->GetFunctionXml().GetFuncName(),
              "Undo");
  });
}

// Default puts back the shipped work mode, speed, scroll levels and functions, on screen and in
// what Apply then writes.
TEST_F(ExtraFunctionTabsTest, TabletMouseDefaultRedrawsEverythingItResetsAndApplyWritesThat) {
  TMouseXmlManager manager;
  ASSERT_TRUE(manager.LoadTMouseXml(User("TMouse.xml")));
  ASSERT_TRUE(manager.LoadDefaultTMouseXml(Shipped("TMouse.xml")));
  settings::TMouseFuncView view(Services());
  Show(view, &manager);
  const TMouseXml& shipped = manager.GetDefaultTMouseXml();
  ASSERT_EQ(shipped.GetMode(), "Absolute");
  QTest::mouseClick(view.WorkMode(1), Qt::LeftButton);
  view.RelativeSpeed()->setValue(shipped.GetRelativeSpeed() == 9 ? 8 : 9);
  view.VerticalScroll()->setCurrentIndex(shipped.GetVScrollLevel() == 3 ? 2 : 3);
  emit view.VerticalScroll()->activated(view.VerticalScroll()->currentIndex());
  const int shownProfile = 1;
  Profile(view, shownProfile);
  for (int row = 0; row < view.NumButtonToShow(); ++row) {
    view.SelectRow(row);
    view.OnFuncChange(XmlIndex::FunctionXmlToIndex("Office", "Undo"));
  }
  QTest::mouseClick(view.CommandBar().ApplyButton(), Qt::LeftButton);
  EndBusyPeriod();

  QTest::mouseClick(view.CommandBar().DefaultButton(), Qt::LeftButton);
  EXPECT_TRUE(view.WorkMode(0)->isChecked());
  EXPECT_FALSE(view.RelativeSpeed()->isEnabled());
  EXPECT_EQ(view.RelativeSpeed()->value(), shipped.GetRelativeSpeed());
  EXPECT_EQ(view.VerticalScroll()->currentIndex(), shipped.GetVScrollLevel());
  const int shown = view.AppList()->currentData().toInt();
  for (int row = 0; row < view.NumButtonToShow(); ++row) {
    const settings::UIButtonXml* button = description.GetUIButtonWithUIIndex(200 + row + 1);
    ASSERT_NE(button, nullptr);
    const std::string& name = shipped.GetProfileWithIndex(shown)
                                  ->GetButton(button->GetButtonIndex(), button->GetButtonType())
                                  ->GetFunctionXml()
                                  .GetFuncName();
    EXPECT_EQ(view.RowFunctionCaption(row), settings::UITool::FuncNameCaption(&language, name)) << row;
  }
  EndBusyPeriod();
  QTest::mouseClick(view.CommandBar().ApplyButton(), Qt::LeftButton);
  TMouseXmlManager saved;
  ASSERT_TRUE(saved.LoadTMouseXml(User("TMouse.xml")));
  EXPECT_EQ(saved.GetTMouseXml().GetMode(), "Absolute");
  EXPECT_EQ(saved.GetTMouseXml().GetRelativeSpeed(), shipped.GetRelativeSpeed());
  EXPECT_EQ(saved.GetTMouseXml().GetVScrollLevel(), shipped.GetVScrollLevel());
  EXPECT_EQ(ReadAll(User("TMouse.xml")).find("Undo"), std::string::npos);
}

TEST_F(ExtraFunctionTabsTest, MouseSpecialOptionReplacesTheFunctionAndOkWritesIt) {
  DescribeMouseAndKeyboard();
  MouseXmlManager manager;
  ASSERT_TRUE(manager.LoadMouseXml(User("Mouse.xml")));
  ASSERT_TRUE(manager.LoadDefaultMouseXml(Shipped("Mouse.xml")));
  settings::MouseFuncView view(Services());
  Show(view, &manager);
  EXPECT_EQ(editors.dpiMenu, &description.GetUIMouseViewXml().GetDPIMenu());
  ASSERT_EQ(view.NumButtonToShow(), 4);
  Profile(view, 0);
  view.SelectRow(1);  // button 6: quick scroll, stored as 2, so the function still shows
  FakeEditor& quick = editors.Get(settings::SpecialOption::QuickScroll);
  EXPECT_TRUE(quick.isVisible());
  EXPECT_TRUE(view.FuncList()->isVisible());
  quick.Toggle("MouseQuickScrollButton", 1);
  EXPECT_EQ(view.RowFunctionCaption(1), "Quick Scroll");
  EXPECT_FALSE(view.FuncList()->isVisible());
  EXPECT_TRUE(quick.isVisible());
  quick.Toggle("MouseTurboScrollButton", 0);  // not this button's option
  EXPECT_EQ(view.RowFunctionCaption(1), "Quick Scroll");

  // The hardware-keystroke flag follows the button's function when its parameters change.
  view.SelectRow(2);
  FakeEditor& hardware = editors.Get(settings::FunctionEditor::HardwareKeyStroke);
  ASSERT_EQ(view.ShownEditor(), &hardware);
  Choose(view, 2, "Office", "Copy");
  view.FunctionParamChange("Office", "Copy", "", "");
  ExpectOkWritesOnce(view, "Mouse.xml", [&] {
    MouseXmlManager saved;
    ASSERT_TRUE(saved.LoadMouseXml(User("Mouse.xml")));
    const ProfileXml* global = saved.GetMouseXml().GetGlobalProfile();
    EXPECT_EQ(global->GetButton(6, "MouseButton")->GetButtonValue(), 1);
    EXPECT_EQ(global->GetButton(7, "MouseButton")->GetButtonValue(), 0);
    EXPECT_EQ(global->GetButton(7, "MouseButton")->GetFunctionXml().GetFuncName(), "Copy");
  });
}

TEST_F(ExtraFunctionTabsTest, AResolutionReportShowsInTheMouseTabAndItsPushSelectsTheRow) {
  DescribeMouseAndKeyboard();
  MouseXmlManager manager;
  ASSERT_TRUE(manager.LoadMouseXml(User("Mouse.xml")));
  ASSERT_TRUE(manager.LoadDefaultMouseXml(Shipped("Mouse.xml")));
  settings::MouseFuncView view(Services());
  Show(view, &manager);
  EXPECT_FALSE(view.DPIBox()->isVisible());
  view.DPIPush(1, "MouseDPIButton", 1600);
  EXPECT_TRUE(view.DPIBox()->isVisible());
  EXPECT_EQ(view.DPIValue()->text(), "1600");
  view.ButtonPush(1, "MouseDPIButton");
  EXPECT_EQ(view.SelectedRow(), 3);
  EXPECT_EQ(view.ShownEditor(), &editors.Get(settings::FunctionEditor::DPI));
}

TEST_F(ExtraFunctionTabsTest, KeyboardButtonIsWrittenByOk) {
  DescribeMouseAndKeyboard();
  KeyboardXmlManager manager;
  ASSERT_TRUE(manager.LoadKeyboardXml(User("Keyboard.xml")));
  ASSERT_TRUE(manager.LoadDefaultKeyboardXml(Shipped("Keyboard.xml")));
  settings::KeyboardFuncView view(Services());
  Show(view, &manager);
  ASSERT_EQ(view.NumButtonToShow(), 2);
  EXPECT_FALSE(view.FuncList()->isVisible());  // nothing selected: no pull-down
  Profile(view, 0);
  Choose(view, 1, "Office", "Cut");
  EXPECT_TRUE(view.FuncList()->isVisible());
  ExpectOkWritesOnce(view, "Keyboard.xml", [&] {
    KeyboardXmlManager saved;
    ASSERT_TRUE(saved.LoadKeyboardXml(User("Keyboard.xml")));
    EXPECT_EQ(saved.GetKeyboardXml()
                  .GetGlobalProfile()
                  ->GetButton(2, "KeyboardConsumerButton")
                  ->GetFunctionXml()
                  .GetFuncName(),
              "Cut");
  });
}

// Pictures of the five tabs with a button selected, for people to look at (build/demo); every
// control a keyboard reaches has a name for screen readers.
TEST_F(ExtraFunctionTabsTest, PicturesOfTheFiveTabsWhoseControlsAllHaveNames) {
  const QString folder = QStringLiteral(SUITE_BIN_DIR "/../demo");
  QDir().mkpath(folder);
  auto save = [&](FunctionView& view, const char* name, int row) {
    Profile(view, 0);
    view.SelectRow(row);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (QWidget* widget : view.findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(&view) || widget->focusPolicy() == Qt::NoFocus) continue;
      EXPECT_FALSE(widget->accessibleName().isEmpty()) << name << " " << widget->metaObject()->className();
    }
    EXPECT_TRUE(view.grab().save(folder + QStringLiteral("/%1-%2.png").arg(name, QGuiApplication::platformName())));
  };
  PenXmlManager pen;
  ASSERT_TRUE(pen.LoadPenXml(Shipped("Pen.xml")));
  ASSERT_TRUE(pen.LoadDefaultPenXml(Shipped("Pen.xml")));
  settings::PenFuncView penView(Services());
  Show(penView, &pen);
  save(penView, "pen-tab", 1);
  BoardXmlManager board;
  ASSERT_TRUE(board.LoadBoardXml(User("Board.xml")));
  ASSERT_TRUE(board.LoadDefaultBoardXml(Shipped("Board.xml")));
  settings::BoardFuncView boardView(Services());
  Show(boardView, &board);
  save(boardView, "board-tab", 24);
  TMouseXmlManager tmouse;
  ASSERT_TRUE(tmouse.LoadTMouseXml(User("TMouse.xml")));
  ASSERT_TRUE(tmouse.LoadDefaultTMouseXml(Shipped("TMouse.xml")));
  settings::TMouseFuncView tmouseView(Services());
  Show(tmouseView, &tmouse);
  save(tmouseView, "tmouse-tab", 5);
  DescribeMouseAndKeyboard();
  MouseXmlManager mouse;
  ASSERT_TRUE(mouse.LoadMouseXml(User("Mouse.xml")));
  ASSERT_TRUE(mouse.LoadDefaultMouseXml(Shipped("Mouse.xml")));
  settings::MouseFuncView mouseView(Services());
  Show(mouseView, &mouse);
  mouseView.DPIPush(1, "MouseDPIButton", 1600);
  save(mouseView, "mouse-tab", 1);
  KeyboardXmlManager keyboard;
  ASSERT_TRUE(keyboard.LoadKeyboardXml(User("Keyboard.xml")));
  ASSERT_TRUE(keyboard.LoadDefaultKeyboardXml(Shipped("Keyboard.xml")));
  settings::KeyboardFuncView keyboardView(Services());
  Show(keyboardView, &keyboard);
  save(keyboardView, "keyboard-tab", 0);
}

}  // namespace
