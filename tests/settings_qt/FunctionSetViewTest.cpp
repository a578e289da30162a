#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ColorWell.h"
#include "FakeClock.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "FunctionSetView.h"
#include "FunctionSetXmlManager.h"
#include "FunctionStrColorView.h"
#include "LanguageXml.h"
#include "QtCommandBar.h"
#include "SettingsGlobals.h"
#include "TestFolder.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

using settings::FunctionSetView;

constexpr const char* kShipped = SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/FunctionSet.xml";

std::string FunctionSet(const std::string& showStr, int size, double r, double g, double b, double a) {
  return PlistText("<dict><key>Function</key><dict><key>ShowStr</key><string>" + showStr +
                   "</string><key>StrSize</key><integer>" + std::to_string(size) +
                   "</integer><key>StrColor</key><dict><key>r</key><real>" + std::to_string(r) +
                   "</real><key>g</key><real>" + std::to_string(g) + "</real><key>b</key><real>" +
                   std::to_string(b) + "</real><key>a</key><real>" + std::to_string(a) +
                   "</real></dict></dict></dict>");
}

void Choose(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// The control that Tab moves to from this one.
QWidget* NextByTab(QWidget* from) {
  QWidget* next = from->nextInFocusChain();
  while (next != from && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible())) next = next->nextInFocusChain();
  return next;
}

// Counts the preview's pixels near a colour.
int PixelsLike(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (std::abs(p.red() - color.red()) < 40 && std::abs(p.green() - color.green()) < 40 &&
          std::abs(p.blue() - color.blue()) < 40)
        ++count;
    }
  return count;
}

// The function-text tab over a per-user "FunctionSet.xml" and the shipped default, on virtual
// time. The installation prefix is the shipped one.
class FunctionSetViewTest : public ::testing::Test {
 protected:
  void SetUp() override { settings::g_PreMainWord = "Tavrin_Borvale"; }
  void TearDown() override {
    view_.reset();
    settings::g_PreMainWord.clear();
  }

  void Open(const std::string& user) {
    EnsureWidgetsApp();
    userPath_ = folder_.Write("FunctionSet.xml", user);
    ASSERT_TRUE(manager_.LoadFunctionSetXml(userPath_));
    ASSERT_TRUE(manager_.LoadDefaultFunctionSetXml(kShipped));
    view_ = std::make_unique<FunctionSetView>(clock_, log_, notifications_, [this] { ++quits_; });
    view_->resize(640, 420);
    view_->show();
    view_->DeviceChange(305397776, nullptr, &manager_);
  }
  FunctionSetXml Saved() const {
    FunctionSetXmlManager reader;
    reader.LoadFunctionSetXml(userPath_);
    return reader.GetFunctionSetXml();
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  settings::QtCommandBar& Bar() { return view_->CommandBar(); }
  // The user picks a colour in the chooser the well opens.
  void PickColor(const QColor& color) {
    Click(view_->ColorWellButton());
    QColorDialog* chooser = view_->ColorWellButton()->Chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    chooser->setCurrentColor(color);
    chooser->accept();
  }
  std::vector<std::string> PostedNames() const {
    std::vector<std::string> names;
    for (const auto& posted : notifications_.PostedNotifications()) names.push_back(posted.name);
    return names;
  }

  TestFolder folder_;
  std::string userPath_;
  FunctionSetXmlManager manager_;
  FakeClock clock_;
  FakeLog log_;
  FakeNotificationCenter notifications_;
  int quits_ = 0;
  std::unique_ptr<FunctionSetView> view_;
};

TEST_F(FunctionSetViewTest, TheStoredLookShowsInTheControlsAndAsARedWordWithABlackOutline) {
  Open(FunctionSet("True", 30, 1, 0, 0, 1));
  EXPECT_EQ(view_->TextSize()->count(), 61);
  EXPECT_EQ(view_->TextSize()->itemText(0), "10");
  EXPECT_EQ(view_->TextSize()->itemText(60), "70");
  EXPECT_EQ(view_->TextSize()->currentText(), "30");
  EXPECT_TRUE(view_->ShowFunction()->isChecked());
  EXPECT_EQ(view_->ColorWellButton()->Color(), QColor(Qt::red));
  EXPECT_EQ(view_->Preview().StrColor(), QColor(Qt::red));
  EXPECT_EQ(view_->Preview().StrSize(), 30);
  EXPECT_EQ(view_->Preview().ShowStr(), "Color");
  const QImage picture = view_->Preview().grab().toImage();
  EXPECT_GT(PixelsLike(picture, Qt::red), 50);
  EXPECT_GT(PixelsLike(picture, Qt::black), 50);
  EXPECT_FALSE(Bar().Progress()->isVisible());
}

TEST_F(FunctionSetViewTest, ControlsChangeOnlyThePreviewUntilApplyWritesThemAndTellsTheFunctionManager) {
  Open(FunctionSet("True", 30, 1, 1, 1, 1));
  const std::string before = TestFolder::Read(userPath_);
  const int redAt30 = PixelsLike(view_->Preview().grab().toImage(), Qt::red);

  Choose(view_->TextSize(), "50");
  PickColor(Qt::red);
  view_->ShowFunction()->click();
  EXPECT_EQ(view_->Preview().StrSize(), 50);
  EXPECT_EQ(view_->Preview().StrColor(), QColor(Qt::red));
  EXPECT_GT(PixelsLike(view_->Preview().grab().toImage(), Qt::red), redAt30);
  EXPECT_EQ(TestFolder::Read(userPath_), before);
  EXPECT_TRUE(notifications_.PostedNotifications().empty());

  Click(Bar().ApplyButton());
  const FunctionSetXml saved = Saved();
  EXPECT_EQ(saved.GetStrSize(), 50);
  EXPECT_FALSE(saved.HaveShowStr());
  EXPECT_EQ(saved.GetColorR(), 1.0f);
  EXPECT_EQ(saved.GetColorG(), 0.0f);
  EXPECT_EQ(saved.GetColorB(), 0.0f);
  EXPECT_EQ(saved.GetColorA(), 1.0f);
  EXPECT_NE(TestFolder::Read(userPath_).find("<string>False</string>"), std::string::npos);
  EXPECT_EQ(PostedNames(), std::vector<std::string>{"Tavrin_Borvale_Func_Set_Change"});
  EXPECT_TRUE(notifications_.PostedNotifications()[0].userInfo.empty());
  // The busy period: commands off, the bar runs, nobody quits.
  EXPECT_FALSE(Bar().ApplyButton()->isEnabled());
  EXPECT_TRUE(Bar().Progress()->isVisible());
  clock_.AdvanceBy(4);
  EXPECT_TRUE(Bar().ApplyButton()->isEnabled());
  EXPECT_EQ(quits_, 0);
}

TEST_F(FunctionSetViewTest, OkSavesNotifiesAndQuitsWhenTheBusyPeriodEnds) {
  Open(FunctionSet("False", 30, 0, 0, 1, 1));
  view_->ShowFunction()->click();
  Click(Bar().OkButton());
  EXPECT_TRUE(Saved().HaveShowStr());
  EXPECT_EQ(PostedNames(), std::vector<std::string>{"Tavrin_Borvale_Func_Set_Change"});
  clock_.AdvanceBy(3.0);
  EXPECT_EQ(quits_, 0);
  clock_.AdvanceBy(0.4);
  EXPECT_EQ(quits_, 1);
}

TEST_F(FunctionSetViewTest, CancelQuitsAtOnceAndWritesNothing) {
  const std::string user = FunctionSet("True", 30, 0, 1, 0, 1);
  Open(user);
  Choose(view_->TextSize(), "70");
  view_->ShowFunction()->click();
  Click(Bar().CancelButton());
  EXPECT_EQ(quits_, 1);
  EXPECT_EQ(TestFolder::Read(userPath_), user);
  EXPECT_TRUE(notifications_.PostedNotifications().empty());
}

TEST_F(FunctionSetViewTest, DefaultShowsTheShippedLookAndOnlyALaterApplyWritesIt) {
  const std::string user = FunctionSet("False", 64, 0, 0.5, 0, 0.5);
  Open(user);
  Click(Bar().DefaultButton());
  // The shipped look: white, 30 points, shown.
  EXPECT_EQ(view_->TextSize()->currentText(), "30");
  EXPECT_TRUE(view_->ShowFunction()->isChecked());
  EXPECT_EQ(view_->ColorWellButton()->Color(), QColor(Qt::white));
  EXPECT_EQ(view_->Preview().StrColor(), QColor(Qt::white));
  EXPECT_EQ(view_->Preview().StrSize(), 30);
  EXPECT_EQ(TestFolder::Read(userPath_), user);
  EXPECT_TRUE(notifications_.PostedNotifications().empty());

  clock_.AdvanceBy(4);
  Click(Bar().ApplyButton());
  const FunctionSetXml saved = Saved();
  EXPECT_TRUE(saved.HaveShowStr());
  EXPECT_EQ(saved.GetStrSize(), 30);
  EXPECT_EQ(saved.GetColorG(), 1.0f);
}

TEST_F(FunctionSetViewTest, AStoredSizeOutsideTheListSelectsNothingAndApplyKeepsIt) {
  Open(FunctionSet("True", 90, 0, 0, 0, 1));
  EXPECT_EQ(view_->TextSize()->currentIndex(), -1);
  EXPECT_EQ(view_->Preview().StrSize(), 90);
  Click(Bar().ApplyButton());
  EXPECT_EQ(Saved().GetStrSize(), 90);
}

TEST_F(FunctionSetViewTest, ADismissedChooserChangesNothing) {
  Open(FunctionSet("True", 30, 0, 0, 1, 1));
  Click(view_->ColorWellButton());
  ASSERT_NE(view_->ColorWellButton()->Chooser(), nullptr);
  view_->ColorWellButton()->Chooser()->setCurrentColor(Qt::green);
  view_->ColorWellButton()->Chooser()->reject();
  EXPECT_EQ(view_->ColorWellButton()->Color(), QColor(Qt::blue));
  EXPECT_EQ(view_->Preview().StrColor(), QColor(Qt::blue));
}

TEST_F(FunctionSetViewTest, WithoutALoadedDocumentApplyWritesNothingAndSaysSo) {
  EnsureWidgetsApp();
  FunctionSetXmlManager unloaded;
  view_ = std::make_unique<FunctionSetView>(clock_, log_, notifications_, [this] { ++quits_; });
  view_->DeviceChange(305397776, nullptr, &unloaded);
  Click(Bar().OkButton());
  EXPECT_TRUE(notifications_.PostedNotifications().empty());
  EXPECT_FALSE(Bar().Status()->text().isEmpty());
  clock_.AdvanceBy(4);
  EXPECT_EQ(quits_, 0);
}

TEST_F(FunctionSetViewTest, TheKeyboardReachesEveryControlInLayoutOrder) {
  Open(FunctionSet("True", 30, 0, 0, 1, 1));
  EXPECT_EQ(NextByTab(view_->ShowFunction()), view_->ColorWellButton());
  EXPECT_EQ(NextByTab(view_->ColorWellButton()), view_->TextSize());
  EXPECT_EQ(NextByTab(view_->TextSize()), Bar().DefaultButton());
  EXPECT_EQ(view_->ColorWellButton()->accessibleName(), "Text Color");
  EXPECT_EQ(view_->TextSize()->accessibleName(), "Function Text Size");
  view_->TextSize()->setFocus();
  QTest::keyClick(view_->TextSize(), Qt::Key_Down);
  EXPECT_EQ(view_->Preview().StrSize(), 31);
}

TEST_F(FunctionSetViewTest, EveryCaptionIsTranslatedInEachShippedLanguage) {
  Open(FunctionSet("True", 30, 0, 0, 1, 1));
  FakePreferences preferences;
  LanguageXml language(preferences);
  language.LaodLanguage(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/String/");
  struct Row {
    const char* id;
    const char* show;
    const char* color;
    const char* size;
    const char* apply;
  };
  for (const Row& row : {Row{"en", "Show Function Text", "Text Color", "Function Text Size", "Apply"},
                         Row{"fr", "Afficher le nom de la fonction", "Couleur du texte",
                             "Taille du texte de la fonction", "Appliquer"},
                         Row{"de", "Funktionsnamen anzeigen", "Textfarbe", "Textgröße der Funktion", "Anwenden"}}) {
    const int index = language.FindLanguageIndexWithID(row.id);
    ASSERT_GE(index, 0) << row.id;
    language.SetLanguageIndex(index);
    view_->LanguageChange(language);
    EXPECT_EQ(view_->ShowFunction()->text().toStdString(), row.show) << row.id;
    EXPECT_EQ(view_->ColorWellButton()->accessibleName().toStdString(), row.color) << row.id;
    EXPECT_EQ(view_->TextSize()->accessibleName().toStdString(), row.size) << row.id;
    EXPECT_EQ(Bar().ApplyButton()->text().toStdString(), row.apply) << row.id;
  }
}

}  // namespace
