/*
 * Declares an editor that keeps no value beyond the state of its boxes, which SetParam fills and
 * OnSelectChange reads back.
 */
#pragma once

#include <QPointer>

#include "BaseView.h"
#include "FcBaseView.h"

class QCheckBox;

namespace settings {

// The modifier keys held during a click ("Click" functions).
class FcClickGpView : public FcBaseView {
 public:
  explicit FcClickGpView(QWidget* parent = nullptr);

  void SetParent(BaseView* parent) override { m_Parent = parent; }
  void SetLanguage(const LanguageXml* language) override;
  void SetParam(const std::string& param1, const std::string& param2, bool enable) override;

  void OnSelectChange();

  QCheckBox* m_btControl;
  QCheckBox* m_btCommand;
  QCheckBox* m_btOption;
  QCheckBox* m_btShift;

 private:
  // Becomes null when the view is deleted, so a later click finds nothing to report to.
  QPointer<BaseView> m_Parent;
};

}  // namespace settings
