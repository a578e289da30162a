#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "FakeClock.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "LanguageXml.h"
#include "FunctionViewFakes.h"
#include "PenFuncView.h"
#include "PenXmlManager.h"
#include "QtCommandBar.h"
#include "TestFolder.h"
#include "UITool.h"
#include "UIXml.h"
#include "XmlIndex.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

using settings::FunctionEditor;
using settings::PenFuncView;

constexpr int32_t kTablet = 305397776;
constexpr int kGlobal = 0, kOwn = 1, kSketch = 2;

// The pen tab over a per-user copy of the shipped tablet's documents, on virtual time.
class PenFuncViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetsApp();
    root.CopyShippedData();
    locations.SetNames("Tavrin", "Borvale");
    userPath = locations.UserDeviceFolder(kTablet) + "/Pen.xml";
    std::filesystem::create_directories(locations.UserDeviceFolder(kTablet));
    std::filesystem::copy_file(locations.ShippedDeviceFolder(kTablet) + "/Pen.xml", userPath);
    ASSERT_TRUE(manager.LoadPenXml(userPath));
    ASSERT_TRUE(manager.LoadDefaultPenXml(locations.ShippedDeviceFolder(kTablet) + "/Pen.xml"));
    ASSERT_TRUE(description.LoadXmlFile(locations.DeviceUIPath(kTablet)));
    language.LaodLanguage(locations.StringFolder());
    language.SetLanguageIndex(language.FindEnglishLanguageIndex());
    view = std::make_unique<PenFuncView>(settings::FunctionViewServices{clock, log, center, locations, editors,
                                                                          chooser, [this] { ++quits; }});
    view->resize(820, 560);
    view->show();
    view->SetLanguage(language);
    view->BeUnActive();
    view->BeActive();
    view->DeviceChange(kTablet, &description, &manager);
  }

  void Profile(int index) {
    view->AppList()->setCurrentIndex(index);
    emit view->AppList()->activated(index);
  }
  void Choose(const char* group, const char* name) {
    QAction* action = FindAction(view->FuncList()->menu(), XmlIndex::FunctionXmlToIndex(group, name));
    ASSERT_NE(action, nullptr) << group << " " << name;
    action->trigger();
  }
  FunctionXml Saved(int profile, int button) const {
    PenXmlManager reader;
    reader.LoadPenXml(userPath);
    return reader.GetPenXml().GetProfileWithIndex(profile)->GetButton(button, "PenButton")->GetFunctionXml();
  }
  FunctionXml Working(int profile, int button) {
    return manager.GetPenXml().GetProfileWithIndex(profile)->GetButton(button, "PenButton")->GetFunctionXml();
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void EndBusyPeriod() {
    for (int tick = 0; tick <= settings::CommandBar::kLastTick; ++tick)
      clock.AdvanceBy(settings::CommandBar::kTickSeconds);
  }
  FakeEditor& Search() { return editors.Get(FunctionEditor::SmartSearch); }

  // The fake editors are widgets.
  const bool app = (EnsureWidgetsApp(), true);
  TestFolder root;
  Locations locations{root.File("Applications"), root.File("home/.config"), root.File("Resources")};
  std::string userPath;
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter center;
  FakeEditorSource editors;
  FakeApplicationChooser chooser;
  FakePreferences preferences{{"en"}};
  LanguageXml language{preferences};
  PenXmlManager manager;
  settings::UIXml description;
  std::unique_ptr<PenFuncView> view;
  int quits = 0;
};

TEST_F(PenFuncViewTest, ShowsTheButtonsOfTheSecondProfileWithNothingSelected) {
  EXPECT_EQ(view->AppList()->count(), 3);
  // The settings window's own profile is named as such, never by its identifier.
  EXPECT_EQ(view->AppList()->currentText(), "This Settings Window");
  EXPECT_EQ(view->NumButtonToShow(), 3);
  EXPECT_EQ(view->RowFunctionCaption(2), "Show in Settings");
  // Each row's picture is named for screen readers.
  for (int row = 0; row < view->NumButtonToShow(); ++row)
    EXPECT_EQ(view->ButtonList()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString(), "Button");
  EXPECT_EQ(view->SelectedRow(), -1);
  EXPECT_FALSE(view->FuncList()->isEnabled());
  EXPECT_FALSE(view->DeleteApp()->isEnabled());
  EXPECT_EQ(view->ShownEditor(), nullptr);
  EXPECT_FALSE(view->Picture()->pixmap().isNull());
  // The shared editors were handed over, hidden, and report to this view.
  EXPECT_EQ(Search().Parent(), view.get());
  EXPECT_EQ(Search().parentWidget(), view->FuncParamView());
  EXPECT_FALSE(Search().isVisible());
}

TEST_F(PenFuncViewTest, ALayoutPictureOfHairlinesCanBeSeen) {
  // As libwacom draws a tablet's layout: grey hairlines, for each viewer to style.
  const std::string svg = root.Write(
      "layout.svg",
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" style=\"stroke:#7f7f7f;fill:none;"
      "stroke-width:.25\" width=\"770\" height=\"464\"><rect class=\"A Button\" x=\"20\" y=\"20\" width=\"730\" "
      "height=\"424\"/></svg>\n");
  description.SetBitmpaPath(svg);
  view->DeviceChange(kTablet, &description, &manager);
  const QImage shown = view->Picture()->pixmap().toImage();
  ASSERT_FALSE(shown.isNull());
  int darkest = 255;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (qAlpha(shown.pixel(x, y)) > 128) darkest = std::min(darkest, qGray(shown.pixel(x, y)));
  EXPECT_LT(darkest, 128) << "the control's outline is too faint to see";
}

TEST_F(PenFuncViewTest, AFunctionChosenAndEditedIsWhatApplyWritesAndTheAgentIsTold) {
  Profile(kGlobal);
  view->SelectRow(1);
  EXPECT_TRUE(view->FuncList()->isEnabled());
  Choose("Browser", "SmartSearch");
  ASSERT_EQ(view->ShownEditor(), &Search());
  EXPECT_TRUE(Search().isVisible());
  ASSERT_FALSE(Search().params.empty());
  EXPECT_TRUE(Search().params.back().enable);
  Search().Edit("Browser", "SmartSearch", "French,Wikipedia,True");
  EXPECT_EQ(ReadAll(userPath), ReadAll(locations.ShippedDeviceFolder(kTablet) + "/Pen.xml"));  // memory only

  Click(view->CommandBar().ApplyButton());
  const FunctionXml saved = Saved(kGlobal, 2);
  EXPECT_EQ(saved.GetFuncGroup(), "Browser");
  EXPECT_EQ(saved.GetFuncName(), "SmartSearch");
  EXPECT_EQ(saved.GetFuncParam1(), "French,Wikipedia,True");
  EXPECT_EQ(Saved(kGlobal, 1).GetFuncName(), "Button1");
  EXPECT_EQ(Saved(kSketch, 2).GetFuncName(), "Button2");
  ASSERT_EQ(center.PostedNotifications().size(), 1u);
  EXPECT_EQ(center.PostedNotifications()[0].name, "T_NivoCenter_SetDevice");  // no controller: no prefix
  EXPECT_EQ(center.PostedNotifications()[0].userInfo.at("Device"), PlistValue(int64_t{kTablet}));
  // Busy: the commands wait, the function controls do not.
  EXPECT_FALSE(view->CommandBar().ApplyButton()->isEnabled());
  EXPECT_TRUE(view->FuncList()->isEnabled());
  EndBusyPeriod();
  EXPECT_TRUE(view->CommandBar().ApplyButton()->isEnabled());
  EXPECT_EQ(quits, 0);
}

TEST_F(PenFuncViewTest, OkQuitsAfterTheBusyPeriodAndCancelAtOnceWithoutWriting) {
  const std::string before = ReadAll(userPath);
  Profile(kGlobal);
  view->SelectRow(1);
  Choose("Office", "Copy");
  Click(view->CommandBar().CancelButton());
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(ReadAll(userPath), before);

  Click(view->CommandBar().OkButton());
  EXPECT_EQ(Saved(kGlobal, 2).GetFuncName(), "Copy");
  for (int tick = 0; tick < settings::CommandBar::kLastTick; ++tick) clock.AdvanceBy(settings::CommandBar::kTickSeconds);
  EXPECT_EQ(quits, 1);
  clock.AdvanceBy(settings::CommandBar::kTickSeconds);
  EXPECT_EQ(quits, 2);
}

TEST_F(PenFuncViewTest, DefaultShowsTheShippedProfilesAndWritesNothingUntilApply) {
  chooser.asked = 0;
  Click(view->AddApp());
  chooser.Pick({"Krita", "org.kde.krita", 0x4B525441, ""});
  ASSERT_EQ(view->AppList()->count(), 4);
  Click(view->CommandBar().ApplyButton());
  EndBusyPeriod();
  const std::string withKrita = ReadAll(userPath);

  Click(view->CommandBar().DefaultButton());
  EXPECT_EQ(view->AppList()->count(), 3);
  EXPECT_EQ(view->AppList()->currentIndex(), 1);
  EXPECT_EQ(ReadAll(userPath), withKrita);
  EndBusyPeriod();
  Click(view->CommandBar().ApplyButton());
  EXPECT_EQ(ReadAll(userPath).find("org.kde.krita"), std::string::npos);
}

// Default shows what Apply will then write: every row of the shown profile is redrawn.
TEST_F(PenFuncViewTest, DefaultRedrawsTheShippedFunctionsAndApplySavesWhatIsShown) {
  for (int profile : {kGlobal, kOwn, kSketch}) {
    Profile(profile);
    for (int row = 0; row < view->NumButtonToShow(); ++row) {
      view->SelectRow(row);
      view->OnFuncChange(XmlIndex::FunctionXmlToIndex("Office", "Copy"));
    }
  }
  Click(view->CommandBar().ApplyButton());
  EndBusyPeriod();
  ASSERT_EQ(Saved(kGlobal, 2).GetFuncName(), "Copy");  // the tip (button 1) keeps its function

  // Looking at the global profile, Default shows its shipped functions there.
  Profile(kGlobal);
  Click(view->CommandBar().DefaultButton());
  const int shown = view->AppList()->currentData().toInt();
  EXPECT_EQ(shown, kGlobal);
  const PenXml& shipped = manager.GetDefaultPenXml();
  for (int row = 0; row < view->NumButtonToShow(); ++row) {
    const std::string& name =
        shipped.GetProfileWithIndex(shown)->GetButtonAtIndex(row)->GetFunctionXml().GetFuncName();
    EXPECT_EQ(view->RowFunctionCaption(row), settings::UITool::FuncNameCaption(&language, name)) << row;
    EXPECT_NE(view->RowFunctionCaption(row), "Copy") << row;
  }
  EndBusyPeriod();
  Click(view->CommandBar().ApplyButton());
  for (int profile : {kGlobal, kOwn})
    for (int button = 1; button <= 3; ++button)
      EXPECT_EQ(Saved(profile, button).GetFuncName(),
                shipped.GetProfileWithIndex(profile)->GetButton(button, "PenButton")->GetFunctionXml().GetFuncName());
}

TEST_F(PenFuncViewTest, ProfilesShowTheInstalledApplicationsNameAndNeverAnIdentifier) {
  auto titles = [this] {
    std::vector<std::string> shown;
    for (int i = 0; i < view->AppList()->count(); ++i) shown.push_back(view->AppList()->itemText(i).toStdString());
    return shown;
  };
  chooser.installed = {{"Sketch Studio", "com.example.Sketch", 0, "sketch"}};
  view->DeviceChange(kTablet, &description, &manager);
  EXPECT_EQ(titles(), (std::vector<std::string>{"All Applications", "This Settings Window", "Sketch Studio"}));
  EXPECT_EQ(view->AppList()->accessibleName(), "Application");
  // Not installed (any more): the name stored with the profile.
  chooser.installed.clear();
  view->DeviceChange(kTablet, &description, &manager);
  EXPECT_EQ(titles(), (std::vector<std::string>{"All Applications", "This Settings Window", "Sketch"}));
}

TEST_F(PenFuncViewTest, OnlyAnEditApplyWouldWriteCountsAsUnsaved) {
  settings::CommandBar& bar = view->CommandBar().Bar();
  EXPECT_FALSE(bar.HasUnsavedChanges());
  Profile(kGlobal);
  view->SelectRow(1);
  EXPECT_FALSE(bar.HasUnsavedChanges());
  const FunctionXml stored = Working(kGlobal, 2);
  Choose("Office", "Copy");
  EXPECT_TRUE(bar.HasUnsavedChanges());
  Choose(stored.GetFuncGroup().c_str(), stored.GetFuncName().c_str());
  EXPECT_FALSE(bar.HasUnsavedChanges());  // back to what the file holds
  Choose("Office", "Copy");
  Click(view->CommandBar().ApplyButton());
  EXPECT_FALSE(bar.HasUnsavedChanges());
}

TEST_F(PenFuncViewTest, AddedProfilesCopyTheShippedGlobalOneAndOnlyThoseCanBeDeleted) {
  Click(view->AddApp());
  ASSERT_TRUE(chooser.Open());
  chooser.Pick({"Krita", "org.kde.krita", 0x4B525441, ""});
  ASSERT_EQ(view->AppList()->count(), 4);
  EXPECT_EQ(view->AppList()->currentText(), "Krita");
  const ProfileXml* added = manager.GetPenXml().GetProfileWithIndex(3);
  EXPECT_EQ(added->GetAppIdentifier(), "org.kde.krita");
  EXPECT_EQ(added->GetAppFileType(), 0x4B525441);
  EXPECT_EQ(added->GetButton(3, "PenButton")->GetFunctionXml().GetFuncName(), "PenEraser");
  EXPECT_TRUE(view->DeleteApp()->isEnabled());

  // The settings window's own application gets no profile; an application without an id gets " ".
  Click(view->AddApp());
  chooser.Pick({"T_NivoCenter", "com.company.T_NivoCenter", 0, ""});
  EXPECT_EQ(view->AppList()->count(), 4);
  Click(view->AddApp());
  chooser.Pick({"Tool", "", 0, ""});
  EXPECT_EQ(manager.GetPenXml().GetProfileWithIndex(4)->GetAppIdentifier(), " ");

  for (int fixed : {kGlobal, kOwn}) {
    Profile(fixed);
    EXPECT_FALSE(view->DeleteApp()->isEnabled());
    view->OnDeleteAppProfile();
    EXPECT_EQ(view->AppList()->count(), 5);
  }
  Profile(3);
  Click(view->DeleteApp());
  EXPECT_EQ(view->AppList()->count(), 4);
  EXPECT_EQ(view->AppList()->currentIndex(), 1);
  EXPECT_EQ(manager.GetPenXml().GetProfileWithIndex(3)->GetProfileName(), "Tool");
}

TEST_F(PenFuncViewTest, AnApplicationChosenForAnotherDeviceIsNotAdded) {
  Click(view->AddApp());
  PenXmlManager other;
  ASSERT_TRUE(other.LoadPenXml(userPath));
  ASSERT_TRUE(other.LoadDefaultPenXml(userPath));
  view->DeviceChange(kTablet + 16, &description, &other);
  EXPECT_EQ(chooser.cancels, 1);
  chooser.Pick({"Krita", "org.kde.krita", 0, ""});
  EXPECT_EQ(other.GetPenXml().GetProfileNumber(), 3);
  EXPECT_EQ(manager.GetPenXml().GetProfileNumber(), 3);
}

TEST_F(PenFuncViewTest, TheTabletsButtonPushSelectsItsRow) {
  view->ButtonPush(3, "PenButton");
  EXPECT_EQ(view->SelectedRow(), 2);
  EXPECT_EQ(view->FuncList()->text(), "Show in Settings");
  EXPECT_TRUE(view->ButtonList()->hasFocus() || !view->isActiveWindow());
  view->ButtonPush(3, "BoardHardButton");  // not a pen button: the selection stays
  EXPECT_EQ(view->SelectedRow(), 2);
}

TEST_F(PenFuncViewTest, AButtonThatMayNotChangeShowsItsFunctionButKeepsIt) {
  Profile(kGlobal);
  view->SelectRow(0);
  EXPECT_EQ(view->FuncList()->text(), "Mouse Button 1");
  EXPECT_FALSE(view->FuncList()->isEnabled());
  FakeEditor& click = editors.Get(FunctionEditor::Click);
  ASSERT_EQ(view->ShownEditor(), &click);
  EXPECT_FALSE(click.params.back().enable);
  click.Edit("Click", "Button1", "Control");
  view->OnFuncChange(XmlIndex::FunctionXmlToIndex("Office", "Copy"));
  EXPECT_EQ(Working(kGlobal, 1).GetFuncName(), "Button1");
  EXPECT_EQ(Working(kGlobal, 1).GetFuncParam1(), "");
}

TEST_F(PenFuncViewTest, AnOpenSheetIsCancelledWhenTheSelectionMovesAndALateAnswerIsIgnored) {
  Profile(kSketch);
  view->SelectRow(2);  // Sketch's button 3: smart search
  ASSERT_EQ(view->ShownEditor(), &Search());
  view->SelectRow(1);  // the user moved on (or the tablet's settings button did)
  EXPECT_EQ(Search().cancels, 1);
  // A late answer of the search sheet reaches the view: button 2 holds a click, not a search.
  Search().Edit("Browser", "SmartSearch", "German,Wikipedia,False");
  EXPECT_EQ(Working(kSketch, 2).GetFuncParam1(), "");

  view->SelectRow(2);
  Profile(kGlobal);
  EXPECT_EQ(Search().cancels, 2);
  view->SelectRow(2);
  Profile(kSketch);
  view->SelectRow(2);
  view->DeviceChange(kTablet, &description, &manager);
  EXPECT_EQ(Search().cancels, 3);
}

TEST_F(PenFuncViewTest, TheEditorsMoveToTheViewThatBecomesActive) {
  PenFuncView other(settings::FunctionViewServices{clock, log, center, locations, editors, chooser, [] {}});
  other.BeUnActive();
  other.BeActive();
  EXPECT_EQ(Search().Parent(), &other);
  EXPECT_EQ(Search().parentWidget(), other.FuncParamView());
  view->BeUnActive();
  view->BeActive();
  EXPECT_EQ(Search().Parent(), view.get());
  EXPECT_EQ(Search().parentWidget(), view->FuncParamView());
}

}  // namespace
