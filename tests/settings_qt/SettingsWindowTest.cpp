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
#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QTableView>
#include <map>
#include <optional>

#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "FunctionViewFakes.h"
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

// What a screen reader hears on every tab: each pop-up, field and slider by its caption (with
// its side where two share one), never by its value; read-only fields as read-only text.
TEST_F(SettingsWindowTest, EveryTabsControlsAreNamedByCaptionUniquelyAndReadOnlyFieldsSaySo) {
  Attach(A);
  for (int tab = 0; tab < Window().Tabs()->count(); ++tab) {
    Window().Tabs()->setCurrentIndex(tab);
    QWidget* page = Window().Tabs()->widget(tab);
    SCOPED_TRACE(Window().Tabs()->tabText(tab).toStdString());
    std::map<QString, int> names;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(page)) continue;
      const auto* box = qobject_cast<QComboBox*>(widget);
      const auto* field = qobject_cast<QLineEdit*>(widget);
      if (!box && !field && !qobject_cast<QSlider*>(widget)) continue;
      const QString name = widget->accessibleName();
      EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className();
      if (box) {
        EXPECT_NE(name, box->currentText()) << "named by its value";
      }
      ++names[name];
      if (field && field->isReadOnly()) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->state().readOnly) << name.toStdString();
        EXPECT_FALSE(reader->state().editable) << name.toStdString();
        EXPECT_FALSE(field->hasFrame()) << name.toStdString();
        EXPECT_EQ(field->palette().color(QPalette::Base), field->palette().color(QPalette::Window));
      }
    }
    for (const auto& [name, count] : names) {
      EXPECT_EQ(count, 1) << name.toStdString() << " is shared";
    }
  }
}

TEST_F(SettingsWindowTest, TheBoardScrollSpeedComesBeforeTheCommandsInTheTabOrder) {
  Attach(A);
  settings::BoardFuncView& board = application->BoardFunction();
  application->Controller().OnTabSelected("BoardFunction");
  // Forward from the slider, the command bar's first button comes before the slider comes again.
  int steps = 0;
  QWidget* next = board.ScrollSpeed()->nextInFocusChain();
  while (next != board.CommandBar().DefaultButton() && next != board.ScrollSpeed() && steps < 1000) {
    next = next->nextInFocusChain();
    ++steps;
  }
  EXPECT_EQ(next, board.CommandBar().DefaultButton());
  // And nothing of the tab's own lies between the commands and the tab's end.
  for (QWidget* w = board.CommandBar().OkButton()->nextInFocusChain(); w != board.ScrollSpeed();
       w = w->nextInFocusChain()) {
    if (board.isAncestorOf(w) && !board.CommandBar().isAncestorOf(w) && w->focusPolicy() & Qt::TabFocus &&
        w->isVisibleTo(&board))
      ADD_FAILURE() << "after the commands: " << w->metaObject()->className() << " "
                    << w->accessibleName().toStdString();
    if (!board.isAncestorOf(w)) break;
  }
}

TEST_F(SettingsWindowTest, ClosingAsksApplyDiscardCancelOnlyWhenSomethingChanged) {
  Attach(A);
  // Nothing changed: it closes at once.
  EXPECT_TRUE(Window().close());
  EXPECT_EQ(Window().CloseQuestion(), nullptr);

  application->Controller().OnTabSelected("BoardFunction");
  QSlider* speed = application->BoardFunction().ScrollSpeed();
  const int stored = speed->value();
  const std::string user = root.File("home/.config/Tavrin/Borvale/Database/305397776/User/Board.xml");
  const struct {
    QMessageBox::StandardButton answer;
    bool stillOpen;
    bool written;
  } cases[] = {{QMessageBox::Cancel, true, false}, {QMessageBox::Discard, false, false}, {QMessageBox::Apply, false, true}};
  int step = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    Window().show();
    speed->setValue((stored + ++step) % 10 + 1);  // never the stored value
    const std::string before = ReadAll(user);
    center.ClearPosted();
    EXPECT_FALSE(Window().close());
    QMessageBox* question = Window().CloseQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text().toStdString(), "Apply the changes before closing?");
    QTest::mouseClick(question->button(c.answer), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window().isVisible(), c.stillOpen);
    EXPECT_EQ(ReadAll(user) != before, c.written);
    EXPECT_EQ(center.PostedNotifications().size(), c.written ? 1u : 0u);
  }
}

TEST_F(SettingsWindowTest, ADamagedUserFileIsExplainedAboveItsTabAndRestoredByItsButton) {
  const std::string user = root.File("home/.config/Tavrin/Borvale/Database/305397776/User/Pen.xml");
  root.Write("home/.config/Tavrin/Borvale/Database/305397776/User/Pen.xml", "<plist><dict><key>Pen");
  Attach(A);
  EXPECT_FALSE(Window().DamageNotice()->isVisibleTo(&Window()));
  application->Controller().OnTabSelected("PenFunction");
  ASSERT_TRUE(Window().DamageNotice()->isVisibleTo(&Window()));
  EXPECT_NE(Window().DamageText()->text().toStdString().find(user), std::string::npos);
  EXPECT_EQ(application->PenFunction().AppList()->count(), 0);
  QTest::mouseClick(Window().RestoreShipped(), Qt::LeftButton);
  EXPECT_FALSE(Window().DamageNotice()->isVisibleTo(&Window()));
  EXPECT_EQ(application->PenFunction().AppList()->count(), 3);
  EXPECT_EQ(ReadAll(user + ".damaged"), "<plist><dict><key>Pen");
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
  bar.Bar().Configure({[&] { return saveWorks; }, {}, {}, {}, {}});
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
