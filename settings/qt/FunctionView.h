#pragma once

#include <QPixmap>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "BaseView.h"
#include "Clock.h"
#include "FunctionEditorSet.h"
#include "FunctionMenu.h"
#include "FunctionTabModel.h"
#include "Locations.h"
#include "Log.h"
#include "Notifications.h"
#include "PlistValue.h"
#include "TabView.h"

class ButtonXml;
class LanguageXml;
class ProfileArrayXml;
class ProfileXml;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QComboBox;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

namespace settings {

class ApplicationChooser;
class FcBaseView;
class FunctionEditorSource;
class QtCommandBar;
class UIButtonXml;

// What sets one function tab apart from the others.
struct FunctionViewConfig {
  const char* objectName;
  // Row r stands for the description button with UI index uiIndexBase + r + 1.
  int uiIndexBase;
  // Below the device's folder and the common one, e.g. "BMP/Pen".
  const char* pictureFolder;
  // The row image file (in the common "BMP/ButtonType" folder) for a description button's
  // type; the type is empty when the row has no description button.
  const char* (*rowImage)(std::string_view buttonType);
  FunctionEditorSet editors;
  // The three special-scroll options have their own container (mouse).
  bool specialOptions;
  // The pull-down and group field show only while the button has a function (mouse, keyboard).
  bool hideFunctionWithoutOne;
};

// Everything the function tabs share, handed in once.
struct FunctionViewServices {
  Clock& clock;
  Log& log;
  Notifications& notifications;
  const Locations& locations;
  FunctionEditorSource& editors;
  ApplicationChooser& applications;
  std::function<void()> quit;
};

// The function view pattern: a profile pop-up with Add and Delete, one table row per button
// with its type picture, number and function, the button's picture, the function pull-down
// with group submenus, the group, the shared editor of the function and the command bar.
// Edits stay in the working document until Apply or OK. A tab derives from it to reach its
// document and to add its own controls.
class FunctionView : public BaseView, public TabView {
 public:
  // services and the editor source must outlive the view.
  FunctionView(const FunctionViewConfig& config, const FunctionViewServices& services, QWidget* parent = nullptr);
  ~FunctionView() override;

  void SetLanguage(const LanguageXml& language) override;
  void LanguageChange(const LanguageXml& language) override;
  void DeviceChange(int32_t deviceID, const UIXml* description, TabDocument document) override;
  void BeUnActive() override;
  void BeActive() override;
  void ButtonPush(int32_t buttonIndex, const std::string& buttonType) override;
  void DPIPush(int32_t, const std::string&, int32_t) override {}
  settings::CommandBar* Commands() override;

  void FunctionParamChange(const std::string& group, const std::string& name, const std::string& param1,
                           const std::string& param2) override;

  void OnChangeAppProfile();
  void OnAddAppProfile();
  void OnDeleteAppProfile();
  // A function item of the pull-down, by its function index.
  void OnFuncChange(int tag);
  void ChangeButtonSelect();

  // For the window and its tests.
  QtCommandBar& CommandBar() { return *commandBar_; }
  QComboBox* AppList() const { return m_pbAppList; }
  QPushButton* AddApp() const { return m_btAddApp; }
  QPushButton* DeleteApp() const { return m_btDeleteApp; }
  QTableView* ButtonList() const { return m_tvButtonList; }
  QPushButton* FuncList() const { return m_pbFuncList; }
  QLineEdit* FuncGroup() const { return m_tfFuncGroup; }
  QLabel* Picture() const { return m_ivDeviceBmpView; }
  QWidget* FuncParamView() const { return m_vFuncParamView; }
  int NumButtonToShow() const { return m_NumButtonToShow; }
  // The selected row; -1 for none.
  int SelectedRow() const;
  void SelectRow(int row);
  // The table's text of a row's function; empty when it shows none.
  std::string RowFunctionCaption(int row) const;
  // The editor shown for the selected button; nullptr for none.
  FcBaseView* ShownEditor() const { return shownEditor_; }

 protected:
  // The tab's document. Each answers nullptr / false without a manager or document.
  virtual bool TakeManager(TabDocument document) = 0;
  virtual ProfileArrayXml* WorkingProfiles() = 0;
  virtual ProfileArrayXml* DefaultProfiles() = 0;
  virtual bool SaveDocument() = 0;
  // The document as Apply would write it, the tab's own controls included; empty without one.
  virtual PlistDict PendingDocument() = 0;
  // Why the last save failed; empty when unknown.
  virtual std::string WhyNotSaved() const = 0;
  // Hooks of the tabs with controls of their own.
  virtual void UIEnable(const UIXml*) {}
  // After the rows, profiles, pictures and menus, before the second profile is selected; false
  // stops there (the tab lacks what it needs).
  virtual bool DeviceShown() { return true; }
  virtual void DefaultLoaded() {}
  virtual void RecaptionExtras() {}
  // The table's function text of a document button; the function's caption unless overridden.
  virtual std::string ButtonCaption(const ButtonXml& button) const;
  // Shows the editor of the button's function; nullptr hides them all.
  virtual void ButtonParamRefresh(ButtonXml* button, bool enable);
  // Before a parameter change is stored in the button.
  virtual void ParamChanging(ButtonXml&) {}

  // The area below the editor for the tab's own controls.
  QVBoxLayout* ExtrasLayout() const { return extrasLayout_; }
  QWidget* SpecialParamView() const { return m_vSpecialParamView; }
  std::string Caption(const char* key, const char* fallback) const;
  const LanguageXml* Language() const { return m_LanguageXml; }
  const UIXml* Description() const { return m_UIXml; }
  int32_t DeviceID() const { return m_DeviceID; }
  Log& GetLog() { return log_; }
  FunctionEditorSource& Editors() { return editors_; }
  // The selected row's profile button and description button; nullptr when any link is missing.
  ButtonXml* SelectedButton(const UIButtonXml** description = nullptr) const;
  void ReloadTable();
  const QPixmap& RowImageOf(std::string_view buttonType);
  // What a row's picture stands for, in the language.
  std::string RowPictureNameOf(std::string_view buttonType) const;
  // The tab's own controls come before the commands in the tab order; last is the final one.
  void PutCommandsAfter(QWidget* last);
  void ButtonUIRefresh(const std::string& group, const std::string& name);
  void HideEditors();
  void ShowEditor(FcBaseView* editor);
  // Shows or hides the function pull-down and group field (the tabs that hide them).
  void ShowFunctionControls(bool visible);

 private:
  // The shown profile's index in the document; -1 for none.
  int SelectedProfile() const;
  void InitAllUI();
  void LoadUIAppProfile();
  void SelectSecondProfile();
  // The profile of that application, else the second one.
  void ShowProfile(const std::string& identifier);
  void LoadImage();
  void LoadFuncMenu();
  QPixmap GetBmpFile(int position) const;
  void SetFuncMenu(const FunctionMenu& menu);
  void ShowPicture(int position);
  void CancelShownSheet();
  void AddChosenApplication(const std::string& name, const std::string& identifier, int32_t fileType);
  std::vector<FcBaseView*> HeldEditors() const;
  std::vector<FcBaseView*> HeldSpecials() const;
  void DetachEditors();

  const FunctionViewConfig& config_;
  Log& log_;
  Notifications& notifications_;
  const Locations& locations_;
  // The row images by file, read once: every table reload shows them again.
  std::map<std::string, QPixmap, std::less<>> rowImages_;
  FunctionEditorSource& editors_;
  ApplicationChooser& applications_;
  FunctionTabModel model_;

  QGroupBox* m_sbxApplication;
  QComboBox* m_pbAppList;
  QPushButton* m_btAddApp;
  QPushButton* m_btDeleteApp;
  QTableView* m_tvButtonList;
  QStandardItemModel* buttonModel_;
  QLabel* m_ivDeviceBmpView;
  QPushButton* m_pbFuncList;
  QMenu* funcMenu_;
  QLabel* tfFuncGroupStr_;
  QLineEdit* m_tfFuncGroup;
  QWidget* m_vFuncParamView;
  QWidget* m_vSpecialParamView;
  QVBoxLayout* extrasLayout_;
  QtCommandBar* commandBar_;

  std::vector<QPixmap> m_ImageArray;
  std::vector<FunctionMenu> m_MenuArray;
  int32_t m_DeviceID = 0;
  int m_NumButtonToShow = 0;
  const UIXml* m_UIXml = nullptr;
  const LanguageXml* m_LanguageXml = nullptr;
  bool bHaveManager_ = false;
  FcBaseView* shownEditor_ = nullptr;
  // Moves on with every device change: an application chosen for another device is dropped.
  uint64_t chooserGeneration_ = 0;
  bool bSelecting_ = false;
};

}  // namespace settings
