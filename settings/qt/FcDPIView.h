#pragma once

#include <QPointer>
#include <array>

#include "BaseView.h"
#include "FcBaseView.h"

class QCheckBox;
class QGroupBox;

namespace settings {

class UIDPIMenuXml;

// The resolution steps "ShowDPI" cycles through, among those the mouse offers.
class FcDPIView : public FcBaseView {
 public:
  explicit FcDPIView(QWidget* parent = nullptr);

  void SetParent(BaseView* parent) override { m_Parent = parent; }
  void SetLanguage(const LanguageXml* language) override;
  void SetParam(const std::string& param1, const std::string& param2, bool enable) override;

  // The shown mouse's resolution menu; nullptr offers no step. It must outlive its use here.
  void SetMenuUI(const UIDPIMenuXml* menu);
  void RefreshDPICheckUI();
  void OnCheck(QCheckBox* box);

  QGroupBox* m_bxGroup;
  QCheckBox* m_btDPICheck1;
  QCheckBox* btDPICheck2_;
  QCheckBox* btDPICheck3_;
  QCheckBox* m_btDPICheck4;
  const UIDPIMenuXml* m_DPIMenuxml = nullptr;
  bool m_bHaveDPI_400 = false;
  bool m_bHaveDPI_800 = false;
  bool m_bHaveDPI_1600 = false;
  bool m_bHaveDPI_2000 = false;

 private:
  std::array<QCheckBox*, 4> Boxes() const { return {m_btDPICheck1, btDPICheck2_, btDPICheck3_, m_btDPICheck4}; }
  void ShowFlags();

  QPointer<BaseView> m_Parent;
};

}  // namespace settings
