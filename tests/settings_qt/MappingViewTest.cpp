#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "MappingView.h"
#include "MappingXmlManager.h"
#include "QtCommandBar.h"
#include "ScreenMappingPaintView.h"
#include "TabletMappingPaintView.h"
#include "TestFolder.h"
#include "UIXml.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

using settings::MappingView;

constexpr int32_t kNormal = 305397776;      // 50800 x 31750, no strips
constexpr int32_t kModulating = 305397792;  // 40640 x 25400, left and right strips offered

std::string Shipped(int32_t device, const char* file) {
  return std::string(SUITE_DATA_DIR "/Applications/Tavrin/Borvale/Database/") + std::to_string(device) + "/" + file;
}

QStringList Titles(const QComboBox* box) {
  QStringList titles;
  for (int i = 0; i < box->count(); ++i) titles << box->itemText(i);
  return titles;
}

QStringList Texts(const std::array<QLineEdit*, 4>& fields) {
  return {fields[0]->text(), fields[1]->text(), fields[2]->text(), fields[3]->text()};
}

void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// The mapping tab over a per-user copy of a shipped "Mapping.xml", on virtual time.
class MappingViewTest : public ::testing::Test {
 protected:
  void Open(int32_t device, std::vector<CGRectF> displays = {{0, 0, 1920, 1080}},
            const std::string& userMapping = "") {
    EnsureWidgetsApp();
    displays_.SetDisplays(std::move(displays));
    userPath_ = folder_.File("Mapping.xml");
    if (userMapping.empty()) {
      std::filesystem::copy_file(Shipped(device, "User/Mapping.xml"), userPath_);
    } else {
      folder_.Write("Mapping.xml", userMapping);
    }
    manager_.LoadMappingXml(userPath_);
    manager_.LoadDefaultMappingXml(Shipped(device, "User/Mapping.xml"));
    ASSERT_TRUE(description_.LoadXmlFile(Shipped(device, "DeviceUI.xml")));
    view_ = std::make_unique<MappingView>(displays_, clock_, log_, notifications_, [this] { ++quits_; });
    view_->resize(900, 640);
    view_->show();
    view_->DeviceChange(device, &description_, &manager_);
  }
  MappingXml Saved() const {
    MappingXmlManager reader;
    reader.LoadMappingXml(userPath_);
    return reader.GetMappingXml();
  }

  TestFolder folder_;
  std::string userPath_;
  FakeDisplays displays_;
  FakeClock clock_;
  FakeLog log_;
  FakeNotificationCenter notifications_;
  MappingXmlManager manager_;
  settings::UIXml description_;
  std::unique_ptr<MappingView> view_;
  int quits_ = 0;
};

TEST_F(MappingViewTest, ShippedDeviceShowsItsWholeSurface) {
  Open(kNormal);
  EXPECT_EQ(Titles(view_->ScreenArea()), (QStringList{"All", "Part"}));
  EXPECT_EQ(Titles(view_->TabletDirection()), (QStringList{"0", "90", "180", "270"}));
  EXPECT_EQ(view_->TabletWidth()->text(), "50800");
  EXPECT_EQ(view_->TabletHeight()->text(), "31750");
  EXPECT_EQ(Texts(view_->TabletRegionFields()), (QStringList{"0", "50800", "0", "31750"}));
  EXPECT_FALSE(view_->TabletSet()->isEnabled());
  EXPECT_FALSE(view_->Modulate()->isVisible());
  // Captions in English until a language is given.
  EXPECT_EQ(view_->ScreenSet()->text(), "Set");
  // Two "Set" buttons: each is told apart by its side.
  EXPECT_EQ(view_->ScreenSet()->accessibleName(), "Screen Area Set");
}

TEST_F(MappingViewTest, TypedScreenEdgesAreSetAndApplyWritesThemAndTellsTheAgent) {
  Open(kNormal);
  Choose(view_->ScreenArea(), 1);
  const auto& fields = view_->ScreenRegionFields();
  fields[0]->setText("100");
  fields[1]->setText("900");
  fields[2]->setText("50");
  fields[3]->setText("5000");  // past the desktop: cut at its edge
  QTest::mouseClick(view_->ScreenSet(), Qt::LeftButton);
  EXPECT_EQ(Texts(fields), (QStringList{"100", "900", "50", "1080"}));
  QTest::mouseClick(view_->CommandBar().ApplyButton(), Qt::LeftButton);
  const MappingXml saved = Saved();
  EXPECT_EQ(saved.GetScreenAreaMode(), "AreaPart");
  EXPECT_EQ(saved.GetScreenRegionRect(), (CGRectF{100, 50, 800, 1030}));
  ASSERT_EQ(notifications_.PostedNotifications().size(), 1u);
  EXPECT_NE(notifications_.PostedNotifications()[0].name.find("T_NivoCenter_SetDevice"), std::string::npos);
  int32_t device = 0;
  EXPECT_TRUE(plist::ReadInt(notifications_.PostedNotifications()[0].userInfo, "Device", device));
  EXPECT_EQ(device, kNormal);
}

// "Part" over an empty stored rectangle starts from the whole area, so that its handles can be
// told apart; a stored rectangle with an area is kept.
TEST_F(MappingViewTest, PartStartsFromTheWholeAreaWhenTheStoredOneIsEmpty) {
  Open(kNormal);
  manager_.GetMappingXml().SetScreenRegion(0, 0, 0, 0);
  manager_.GetMappingXml().SetTabletRegion(0, 0, 0, 0);
  view_->DeviceChange(kNormal, &description_, &manager_);
  Choose(view_->ScreenArea(), 1);
  EXPECT_EQ(view_->ScreenPaintView().GetRegion(), (CGRectF{0, 0, 1920, 1080}));
  Choose(view_->TabletArea(), 1);
  EXPECT_EQ(view_->TabletPaintView().GetRegion(), (CGRectF{0, 0, 50800, 31750}));
  EXPECT_EQ(Texts(view_->TabletRegionFields()), (QStringList{"0", "50800", "0", "31750"}));

  manager_.GetMappingXml().SetScreenRegion(100, 900, 50, 600);
  view_->DeviceChange(kNormal, &description_, &manager_);
  Choose(view_->ScreenArea(), 1);
  EXPECT_EQ(view_->ScreenPaintView().GetRegion(), (CGRectF{100, 50, 800, 550}));
}

TEST_F(MappingViewTest, TwoMonitorsOfferEachAndAStoredSecondMonitorSelectsIt) {
  const std::vector<CGRectF> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  Open(kNormal, two);
  EXPECT_EQ(Titles(view_->ScreenArea()), (QStringList{"All", "Part", "Monitor 1", "Monitor 2"}));
  manager_.GetMappingXml().SetScreenAreaMode(std::string("AreaMonitor"));
  manager_.GetMappingXml().SetScreenMonitorIndex(1);
  view_->DeviceChange(kNormal, &description_, &manager_);
  EXPECT_EQ(view_->ScreenArea()->currentText(), "Monitor 2");
  EXPECT_EQ(Texts(view_->ScreenRegionFields()), (QStringList{"1920", "3200", "0", "1024"}));
  manager_.GetMappingXml().SetScreenMonitorIndex(5);
  view_->DeviceChange(kNormal, &description_, &manager_);
  EXPECT_EQ(view_->ScreenArea()->currentText(), "Monitor 1");
}

// Mend: a display change used to fall back to "All", and the next Apply stored it.
TEST_F(MappingViewTest, ADisplayChangeKeepsTheUsersScreenChoice) {
  Open(kNormal, {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}});
  Choose(view_->ScreenArea(), 3);
  displays_.ChangeDisplays({{0, 0, 1920, 1080}, {1920, 0, 1600, 900}});
  EXPECT_EQ(view_->ScreenArea()->currentText(), "Monitor 2");
  EXPECT_EQ(Texts(view_->ScreenRegionFields()), (QStringList{"1920", "3520", "0", "900"}));
  displays_.ChangeDisplays({{0, 0, 1920, 1080}});
  EXPECT_EQ(view_->ScreenArea()->currentIndex(), 0);  // the monitor is gone: the whole desktop
  Choose(view_->ScreenArea(), 1);
  view_->ScreenPaintView().SetRegion(CGRectF{10, 20, 300, 200});
  displays_.ChangeDisplays({{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}});
  EXPECT_EQ(view_->ScreenArea()->currentIndex(), 1);
  EXPECT_EQ(view_->ScreenPaintView().GetRegion(), (CGRectF{10, 20, 300, 200}));
}

TEST_F(MappingViewTest, PresetsAndTurningOnTheUsableSurface) {
  Open(kNormal);
  Choose(view_->TabletArea(), 1);
  EXPECT_TRUE(view_->TabletSet()->isEnabled());
  view_->OnTablet4r3Region();
  // 50800 x 31750 is 16:10: 4:3 is centred across, 16:9 down.
  EXPECT_EQ(Texts(view_->TabletRegionFields()), (QStringList{"4233", "46566", "0", "31750"}));
  view_->OnTablet16r9Region();
  EXPECT_EQ(Texts(view_->TabletRegionFields()), (QStringList{"0", "50800", "1587", "30162"}));
  Choose(view_->TabletArea(), 0);
  Choose(view_->TabletDirection(), 1);
  EXPECT_EQ(view_->TabletWidth()->text(), "31750");
  EXPECT_EQ(view_->TabletHeight()->text(), "50800");
  EXPECT_EQ(Texts(view_->TabletRegionFields()), (QStringList{"0", "31750", "0", "50800"}));
}

TEST_F(MappingViewTest, TheStripSheetRefitsOnOkAndCancelChangesNothing) {
  Open(kModulating);
  EXPECT_FALSE(view_->Modulate()->isHidden());
  const auto& sides = view_->ModulateSides();
  EXPECT_TRUE(sides[0]->isEnabled());
  EXPECT_TRUE(sides[1]->isEnabled());
  EXPECT_FALSE(sides[2]->isEnabled());
  view_->OnTabletModulate();
  sides[0]->setChecked(true);
  view_->OnBoardModulateCancel();
  EXPECT_EQ(view_->TabletWidth()->text(), "40640");
  EXPECT_EQ(manager_.GetMappingXml().GetBoardModulatMask(), 0);
  view_->OnTabletModulate();
  EXPECT_FALSE(sides[0]->isChecked());  // the sheet shows what is stored
  sides[0]->setChecked(true);
  view_->OnBoardModulateOk();
  EXPECT_EQ(manager_.GetMappingXml().GetBoardModulatMask(), 1);
  EXPECT_EQ(view_->TabletWidth()->text(), "38100");
  EXPECT_EQ(Texts(view_->TabletRegionFields()), (QStringList{"0", "38100", "0", "25400"}));
}

TEST_F(MappingViewTest, DefaultRestoresTheControlsAndWritesNothing) {
  Open(kNormal);
  Choose(view_->ScreenArea(), 1);
  QTest::mouseClick(view_->CommandBar().ApplyButton(), Qt::LeftButton);
  const auto written = std::filesystem::last_write_time(userPath_);
  clock_.AdvanceBy(5);
  QTest::mouseClick(view_->CommandBar().DefaultButton(), Qt::LeftButton);
  EXPECT_EQ(view_->ScreenArea()->currentIndex(), 0);
  EXPECT_EQ(std::filesystem::last_write_time(userPath_), written);
  EXPECT_EQ(Saved().GetScreenAreaMode(), "AreaPart");
}

// Mend: without a direction to offer, Apply wrote nothing and the edits could never be kept.
TEST_F(MappingViewTest, WithoutADirectionTheAreasAreStillSavedAndTheDirectionKept) {
  Open(kNormal);
  settings::UIXml none;
  PlistDict dic = description_.GetUIDic();
  dic.erase("MappingDirection");
  ASSERT_TRUE(none.SetWithDic(&dic));
  manager_.GetMappingXml().SetTabletDirectionMode(std::string("Direction-180"));
  view_->DeviceChange(kNormal, &none, &manager_);
  EXPECT_EQ(view_->TabletDirection()->count(), 0);
  Choose(view_->ScreenArea(), 1);
  view_->ScreenPaintView().SetRegion(CGRectF{0, 0, 640, 480});
  view_->TabletArea()->setCurrentIndex(1);
  QTest::mouseClick(view_->CommandBar().ApplyButton(), Qt::LeftButton);
  const MappingXml saved = Saved();
  EXPECT_EQ(saved.GetScreenAreaMode(), "AreaPart");
  EXPECT_EQ(saved.GetScreenRegionRect(), (CGRectF{0, 0, 640, 480}));
  EXPECT_EQ(saved.GetTabletAreaMode(), "AreaPart");
  EXPECT_EQ(saved.GetTabletDirectionMode(), "Direction-180");
  EXPECT_EQ(notifications_.PostedNotifications().size(), 1u);
}

}  // namespace

namespace {

// A picture of the tab for people (build/demo): two displays with a custom screen area, and a
// turned tablet with both strips set aside.
TEST_F(MappingViewTest, Picture) {
  Open(kModulating, {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}});
  Choose(view_->ScreenArea(), 1);
  view_->ScreenPaintView().SetRegion(CGRectF{1200, 150, 1500, 800});
  view_->OnTabletModulate();
  view_->ModulateSides()[0]->setChecked(true);
  view_->ModulateSides()[1]->setChecked(true);
  view_->OnBoardModulateOk();
  Choose(view_->TabletDirection(), 1);
  Choose(view_->TabletArea(), 1);
  view_->OnTablet4r3Region();
  const QString folder = QStringLiteral(SUITE_BIN_DIR "/../demo");
  std::filesystem::create_directories(folder.toStdString());
  const QString path = folder + QStringLiteral("/mapping-tab-%1.png").arg(QGuiApplication::platformName());
  EXPECT_TRUE(view_->grab().save(path));
  EXPECT_EQ(view_->TabletPaintView().GetArea().GetDrawModulateRects().size(), 2u);
}

}  // namespace
