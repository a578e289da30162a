/*
 * Declares an editor with separate fields for the stored and the typed address, joined when
 * OnSetButton runs.
 */
#pragma once

#include <QPointer>

#include "BaseView.h"
#include "FcBaseView.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace settings {

// The address that "LaunchURL" opens, taken as typed.
class FcLaunchURLView : public FcBaseView {
 public:
  explicit FcLaunchURLView(QWidget* parent = nullptr);

  void SetParent(BaseView* parent) override { m_Parent = parent; }
  void SetLanguage(const LanguageXml* language) override;
  void SetParam(const std::string& param1, const std::string& param2, bool enable) override;

  void OnSetButton();

  QLabel* m_tfLaunchURL;
  QLineEdit* m_tfShowURL;
  QLineEdit* m_tfEditURL;
  QPushButton* m_btSet;

 private:
  // Turns null when the view is deleted; OnSetButton then returns before it changes the shown
  // address.
  QPointer<BaseView> m_Parent;
};

}  // namespace settings
