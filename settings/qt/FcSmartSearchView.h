/*
 * Declares an editor view for a search language and a search tool: labels and a button for the
 * view itself, and a second set of controls for the dialog. The language is held as a plain
 * pointer, so it has to outlive its use here.
 */
#pragma once

#include <QPointer>
#include <array>

#include "BaseView.h"
#include "FcBaseView.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;

namespace settings {

// The language and engine of "SmartSearch", chosen in a sheet.
class FcSmartSearchView : public FcBaseView {
 public:
  explicit FcSmartSearchView(QWidget* parent = nullptr);

  void SetParent(BaseView* parent) override;
  void SetLanguage(const LanguageXml* language) override;
  void SetParam(const std::string& param1, const std::string& param2, bool enable) override;
  void CancelSheet() override;

  void OnWinSelectLanguage();
  void OnSetButton();
  void OnWinOkButton();
  void OnWinCancelButton();
  void SmartSearchDidEnd(int returnCode);

  QLabel* m_tfSearchLanguage;
  QLabel* m_tfLanguage;
  QLabel* m_tfSearchTool;
  QLabel* m_tfTool;
  QPushButton* m_btSet;
  // The sheet.
  QDialog* m_wnSmartSearch;
  QLabel* m_tfWinSearchLanguage;
  QLabel* m_tfWinSearchTool;
  QLabel* m_tfWinLocal;
  QLabel* m_tfWinInternet;
  QComboBox* m_pbWinLanguage;
  QButtonGroup* m_mxWinToolRadios;
  std::array<QRadioButton*, 8> winToolRows_;
  QCheckBox* m_btWinSearchPanel;
  QPushButton* m_btWinOk;
  QPushButton* m_btCancel;
  QLabel* m_tvAbout;

 private:
  // Becomes null by itself when that view is destroyed, so test it before use. A function view
  // passes itself to SetParent whenever it becomes active.
  QPointer<BaseView> m_Parent;
  const LanguageXml* m_Language = nullptr;
};

}  // namespace settings
