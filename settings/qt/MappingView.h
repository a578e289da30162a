#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "Clock.h"
#include "Displays.h"
#include "Log.h"
#include "MappingTabModel.h"
#include "MyRect.h"
#include "Notifications.h"
#include "TabView.h"

class LanguageXml;
class MappingXml;
class MappingXmlManager;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScreenMappingPaintView;
class TabletMappingPaintView;

namespace settings {

class QtCommandBar;

// The mapping tab: which part of the desktop the tablet drives, which part of the tablet is
// used and how the tablet lies, with the two area editors; Apply and OK write "Mapping.xml" and
// tell the agent.
class MappingView : public QWidget, public TabView {
 public:
  // Everything handed in must outlive the view; quit ends the application.
  MappingView(Displays& displays, Clock& clock, Log& log, Notifications& notifications, std::function<void()> quit,
              QWidget* parent = nullptr);
  ~MappingView() override;

  void SetLanguage(const LanguageXml& language) override;
  void LanguageChange(const LanguageXml& language) override;
  void DeviceChange(int32_t deviceID, const UIXml* description, TabDocument document) override;
  void BeUnActive() override {}
  void BeActive() override {}
  void ButtonPush(int32_t, const std::string&) override {}
  void DPIPush(int32_t, const std::string&, int32_t) override {}
  settings::CommandBar* Commands() override;

  void OnScreenAreaModeChange();
  void OnScreenRegionSet();
  void OnTableDirectionChnage();
  void OnTabletAreaModeChnage();
  void OnTabletRegionSet();
  void OnTabletAutoRegion();
  void OnTablet4r3Region();
  void OnTablet16r9Region();
  void OnTabletModulate();
  void OnBoardModulateOk();
  void OnBoardModulateCancel();
  // The displays changed: refit the screen editor, keep the user's screen-area choice.
  void ScreenParameterChange();
  // Copies the controls into the document and writes it; false when nothing was written.
  bool SaveXmlFile();
  void NameSharedCaptions();
  // The area pop-ups, rectangles and direction into the working document.
  void StoreShown();

  // For the window and its tests.
  QtCommandBar& CommandBar() { return *commandBar_; }
  QComboBox* ScreenArea() const { return m_pbScreenArea; }
  QComboBox* TabletDirection() const { return m_pbTabletDirection; }
  QComboBox* TabletArea() const { return m_pbTabletArea; }
  QPushButton* ScreenSet() const { return m_btScreenSet; }
  QPushButton* TabletSet() const { return m_btTabletSet; }
  QPushButton* Modulate() const { return m_btModulate; }
  QDialog* ModulateSheet() const { return m_wnBoardModulate; }
  const std::array<QCheckBox*, 4>& ModulateSides() const { return btBoardModulateSides_; }
  const std::array<QLineEdit*, 4>& ScreenRegionFields() const { return m_tfScreenRegion; }
  const std::array<QLineEdit*, 4>& TabletRegionFields() const { return m_tfTabletRegion; }
  QLineEdit* TabletWidth() const { return m_tfTabletWidth; }
  QLineEdit* TabletHeight() const { return m_tfTabletHeiight; }
  ScreenMappingPaintView& ScreenPaintView() { return *m_ScreenPaintView; }
  TabletMappingPaintView& TabletPaintView() { return *m_TabletPaintView; }

 private:
  void ShowCaptions();
  void UIEnable(const UIXml* description);
  void LoadScreenAreaUI();
  void LoadTabletAreaUI();
  void LoadTabletDirectionUI();
  // The stored choices into every control.
  void ShowDocument();
  void ScreenUIInit();
  void BoardTypdUIInit();
  void TabletUIInit();
  void ShowEdgeStrips();
  void BoardModulateDidEnd(int result);
  void SyncModulateSides();
  void ShowTabletSize();
  void SetTabletPreset(CGRectF region);
  // The direction pop-up's item; -1 without a selection.
  int SelectedDirection() const;

  Notifications& notifications_;

  QComboBox* m_pbScreenArea;
  QPushButton* m_btScreenSet;
  QLabel* m_tfScreenAreaStr;
  std::array<QLabel*, 4> tfScreenRegionStr_;
  std::array<QLabel*, 4> tfTotalScreenStr_;
  QGroupBox* m_bxTotalScreen;
  QGroupBox* m_bxScreenInformantion;
  std::array<QLineEdit*, 4> m_tfScreen;
  std::array<QLineEdit*, 4> m_tfScreenRegion;
  QComboBox* m_pbTabletDirection;
  QComboBox* m_pbTabletArea;
  QPushButton* m_bpTabletAutoRegion;
  QPushButton* m_bpTablet4r3;
  QPushButton* m_bpTablet16r9;
  QPushButton* m_btTabletSet;
  QPushButton* m_btModulate;
  std::array<QLineEdit*, 4> m_tfTabletRegion;
  QLineEdit* m_tfTabletWidth;
  QLineEdit* m_tfTabletHeiight;
  std::array<QLabel*, 4> tfTabletRegionStr_;
  QLabel* m_tfTabletDirectionStr;
  QLabel* m_tfTabletAreaStr;
  QGroupBox* m_bxTablet;
  QGroupBox* m_bxTabletInformation;
  QDialog* m_wnBoardModulate;
  QPushButton* m_btBoardModulateOk;
  QPushButton* m_btBoardModulateCancel;
  std::array<QCheckBox*, 4> btBoardModulateSides_;
  ScreenMappingPaintView* m_ScreenPaintView;
  TabletMappingPaintView* m_TabletPaintView;
  QtCommandBar* commandBar_;

  MappingXmlManager* m_MappingXmlManager = nullptr;
  MappingTabModel model_;
  const LanguageXml* m_LanguageXml = nullptr;
  int32_t m_DeviceID = 0;
  const UIXml* m_UIXml = nullptr;
  // The displays' change handler cannot be removed: it reaches the view only while it lives.
  std::shared_ptr<MappingView*> alive_;
};

}  // namespace settings
