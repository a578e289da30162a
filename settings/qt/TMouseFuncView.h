#pragma once

#include "DocumentFunctionView.h"
#include "KeepingSlider.h"
#include "TMouseTabModel.h"
#include "TMouseXmlManager.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace settings {

// The tablet-mouse tab: the puck's buttons per application profile, its pointer mode, cursor
// speed and scroll levels, kept in "TMouse.xml". The controls edit the working document at once.
class TMouseFuncView
    : public DocumentFunctionView<TMouseXmlManager, TMouseXml, &TMouseXmlManager::GetTMouseXml,
                                  &TMouseXmlManager::GetDefaultTMouseXml, &TMouseXmlManager::SaveTMouseFile> {
 public:
  explicit TMouseFuncView(const FunctionViewServices& services, QWidget* parent = nullptr);

  void OnWorkModeChange(int row);
  void OnRelativeSpeedChange();
  void OnVerticalScrollChange();
  void OnHorizontalScrollChange();

  QSlider* RelativeSpeed() const { return m_slRelativeSpeed; }
  QComboBox* VerticalScroll() const { return m_pbVerticalScroll; }
  QComboBox* HorizontalScroll() const { return m_pbHorizontalScroll; }
  QGroupBox* VerticalScrollBox() const { return m_bxVerticalScrollStr; }
  // Row 0 absolute ("Pen"), row 1 relative ("Mouse").
  QRadioButton* WorkMode(int row) const { return m_mxWorkMode[row]; }

 protected:
  void ManagerTaken(TMouseXmlManager* manager) override { model_.Attach(manager); }
  void UIEnable(const UIXml* description) override;
  bool DeviceShown() override;
  void DefaultLoaded() override;
  void RecaptionExtras() override;

 private:
  void SelectWorkMode(int row);
  void ShowValues(const TMouseTabModel::Values& values);

  QLabel* m_tfSlowStr;
  QLabel* m_tfFastStr;
  QGroupBox* m_bxReleativeSpeedStr;
  QGroupBox* m_bxVerticalScrollStr;
  QGroupBox* m_bxHorizontalScrollStr;
  QGroupBox* m_bxWorkModeStr;
  KeepingSlider* m_slRelativeSpeed;
  QComboBox* m_pbVerticalScroll;
  QComboBox* m_pbHorizontalScroll;
  QRadioButton* m_mxWorkMode[2];
  QButtonGroup* workModeGroup_;
  TMouseTabModel model_;
};

}  // namespace settings
