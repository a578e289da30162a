#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "QtCommandBar.h"
#include "SettingsApplication.h"
#include "SettingsGlobals.h"
#include "TestFolder.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

using settings::SettingsApplication;

constexpr int32_t A = 305397776;

PlistDict Info(std::initializer_list<std::pair<const std::string, PlistValue>> entries) {
  PlistDict dict;
  for (const auto& [key, value] : entries) dict.emplace(key, value);
  return dict;
}

using Texts = std::vector<std::string>;

Texts Titles(const QComboBox* box) {
  Texts titles;
  for (int i = 0; i < box->count(); ++i) titles.push_back(box->itemText(i).toStdString());
  return titles;
}

Texts TabCaptions(const QTabWidget* tabs) {
  Texts captions;
  for (int i = 0; i < tabs->count(); ++i) captions.push_back(tabs->tabText(i).toStdString());
  return captions;
}

// The settings window over a copy of the shipped installation, with a description of our own
// for the shipped tablet, on the in-process notification centre and virtual time.
class SettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetsApp();
    QApplication::setApplicationName(QStringLiteral("T_NivoCenter"));
    QApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    root.CopyShippedData();
    root.Write("Applications/Tavrin/Borvale/Database/305397776/DeviceUI.xml",
               PlistText("<dict><key>DeviceName</key><string>Tablet N</string><key>Menu</key><array>"
                         "<dict><key>TabView</key><string>About</string></dict>"
                         "<dict><key>TabView</key><string>PenFunction</string></dict>"
                         "<dict><key>TabView</key><string>BoardFunction</string></dict>"
                         "<dict><key>TabView</key><string>Mapping</string></dict></array></dict>"));
    application.emplace(platform, [this] { ++quits; });
    application->Start();
  }
  void TearDown() override { application.reset(); }

  void Attach(int32_t id) {
    center.Post("Tavrin_Borvale_T_Interface_AddDevice", Info({{"DeviceID", PlistValue(id)}}));
    clock.AdvanceBy(0);
  }
  settings::QtMainWindow& Window() { return application->Window(); }

  TestFolder root;
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter center;
  FakePreferences preferences{{"en"}};
  FakeDisplays displays;
  settings::SettingsPlatform platform{clock, log, center, preferences, displays,
                                      Locations(root.File("Applications"), root.File("home/.config"), root.File("Resources"))};
  int quits = 0;
  std::optional<SettingsApplication> application;
};

TEST_F(SettingsWindowTest, WithoutDeviceTheWindowShowsTheAboutTabOnly) {
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Titles(Window().DeviceList()), Texts{"No Device"});
  EXPECT_EQ(TabCaptions(Window().Tabs()), Texts{"About"});
  EXPECT_EQ(Window().Tabs()->currentWidget(), &application->About());
  EXPECT_EQ(application->About().VersionValue()->text().toStdString(), "1.2.3");
  EXPECT_EQ(application->About().CompanyName()->text().toStdString(), "Tavrin");
  EXPECT_EQ(Titles(Window().LanguageList()), (Texts{"English", "Français", "Deutsch"}));
  QTest::mouseClick(application->About().CloseButton(), Qt::LeftButton);
  EXPECT_EQ(quits, 1);
}

TEST_F(SettingsWindowTest, AnAttachedTabletShowsItsTabsInOrderAndAPushBringsItsTabForward) {
  Attach(A);
  EXPECT_EQ(Titles(Window().DeviceList()), Texts{"Tablet N"});
  EXPECT_EQ(TabCaptions(Window().Tabs()), (Texts{"About", "Pen", "Board", "Mapping"}));
  EXPECT_EQ(Window().Tabs()->currentIndex(), 0);
  center.Post("Tavrin_Borvale_T_Interface_Button_Push",
              Info({{"DeviceID", PlistValue(A)}, {"Index", PlistValue(8)}, {"Type", PlistValue("BoardHardButton")}}));
  EXPECT_EQ(Window().Tabs()->currentWidget(), &application->BoardFunction());
  // Every tab the description lists is a real view.
  EXPECT_EQ(Window().Tabs()->widget(3), &application->Mapping());
}

TEST_F(SettingsWindowTest, TheKeyboardAloneSwitchesTabsAndLanguages) {
  Attach(A);
  QTabBar* bar = Window().Tabs()->tabBar();
  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(application->Controller().GetSelectedTabIdentifier(), "PenFunction");
  QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(application->Controller().GetSelectedTabIdentifier(), "BoardFunction");

  center.ClearPosted();
  QComboBox* languages = Window().LanguageList();
  languages->setFocus();
  QTest::keyClick(languages, Qt::Key_Down);
  EXPECT_EQ(application->Controller().GetSelectLanguageIndex(), 1);
  ASSERT_FALSE(center.PostedNotifications().empty());
  EXPECT_EQ(center.PostedNotifications().back().name, "Tavrin_Borvale_Func_Language_Change");
  // Tabs rebuilt: the first is in front again.
  EXPECT_EQ(Window().Tabs()->currentIndex(), 0);
  EXPECT_EQ(Window().Tabs()->count(), 4);
}

TEST_F(SettingsWindowTest, TheUsersDeviceChoiceReachesTheController) {
  Attach(A);
  Attach(305397792);
  QComboBox* devices = Window().DeviceList();
  ASSERT_EQ(devices->count(), 2);
  EXPECT_EQ(devices->currentIndex(), 1);
  devices->setFocus();
  QTest::keyClick(devices, Qt::Key_Up);
  EXPECT_EQ(application->Controller().GetSelectDeviceID(), A);
  EXPECT_EQ(TabCaptions(Window().Tabs()).size(), 4);
}

TEST_F(SettingsWindowTest, EveryControlHasTheAccessibleNameOfItsCaptionAndTheTabOrderFollowsTheLayout) {
  Attach(A);
  for (QWidget* widget : Window().findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&Window())) continue;
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)) {
      EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className() << " "
                                                       << widget->objectName().toStdString();
    }
  }
  EXPECT_EQ(Window().DeviceList()->accessibleName().toStdString(), "Device");
  EXPECT_EQ(Window().LanguageList()->accessibleName().toStdString(), "Language");
  EXPECT_EQ(application->About().CloseButton()->accessibleName().toStdString(), "Close");
  EXPECT_EQ(Window().DeviceList()->nextInFocusChain(), Window().LanguageList());
}

class CommandBarWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureWidgetsApp(); }
  FakeClock clock;
  FakeLog log;
  int quits = 0;
};

TEST_F(CommandBarWidgetTest, ApplyDisablesTheCommandsForTheBusyPeriodAndAFailureShowsOnTheStatusLine) {
  settings::QtCommandBar bar(clock, log, [this] { ++quits; });
  bool saveWorks = true;
  bar.Bar().Configure({[&] { return saveWorks; }, {}, {}});
  bar.show();
  EXPECT_FALSE(bar.Progress()->isVisible());
  QTest::mouseClick(bar.ApplyButton(), Qt::LeftButton);
  EXPECT_FALSE(bar.OkButton()->isEnabled());
  EXPECT_TRUE(bar.Progress()->isVisible());
  for (int tick = 0; tick < 8; ++tick) clock.AdvanceBy(settings::CommandBar::kTickSeconds);
  EXPECT_EQ(bar.Progress()->value(), 53);
  for (int tick = 0; tick < 8; ++tick) clock.AdvanceBy(settings::CommandBar::kTickSeconds);
  EXPECT_TRUE(bar.OkButton()->isEnabled());
  EXPECT_FALSE(bar.Progress()->isVisible());

  saveWorks = false;
  QTest::mouseClick(bar.OkButton(), Qt::LeftButton);
  EXPECT_EQ(bar.Status()->text().toStdString(), "The settings could not be saved.");
  EXPECT_TRUE(bar.Status()->font().bold());
  EXPECT_TRUE(bar.OkButton()->isEnabled());
  clock.AdvanceBy(10);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(bar.ApplyButton()->accessibleName().toStdString(), "Apply");
}

}  // namespace
