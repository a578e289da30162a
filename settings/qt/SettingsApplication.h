#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AboutView.h"
#include "ApplicationListChooser.h"
#include "BoardFuncView.h"
#include "FileDialogItemChooser.h"
#include "FunctionEditorViews.h"
#include "FunctionSetView.h"
#include "KeyboardFuncView.h"
#include "MainUIController.h"
#include "MappingView.h"
#include "MouseFuncView.h"
#include "PenFuncView.h"
#include "PenTestView.h"
#include "QtMainWindow.h"
#include "SettingsPlatform.h"
#include "TMouseFuncView.h"
#include "XkbKeyboardLayout.h"

namespace settings {

// The whole settings window: the main window, one page per tab and the controller between
// them. The program and the tests build it the same way.
class SettingsApplication {
 public:
  // The platform must outlive this; quit ends the application (Close, Cancel, OK).
  SettingsApplication(SettingsPlatform& platform, std::function<void()> quit);
  ~SettingsApplication();

  // Loads the settings, subscribes, asks the agent for its devices and shows the window.
  void Start();

  QtMainWindow& Window() { return *window_; }
  MainUIController& Controller() { return *controller_; }
  AboutView& About() { return *about_; }
  PenFuncView& PenFunction() { return *penFunction_; }
  BoardFuncView& BoardFunction() { return *boardFunction_; }
  PenTestView& PenTest() { return *penTest_; }
  TMouseFuncView& TMouseFunction() { return *tMouseFunction_; }
  MappingView& Mapping() { return *m_Mapping; }
  MouseFuncView& MouseFunction() { return *mouseFunction_; }
  KeyboardFuncView& KeyboardFunction() { return *keyboardFunction_; }
  FunctionSetView& FunctionSet() { return *m_FunctionSet; }
  // The one instance of each parameter editor, lent to the function views.
  FunctionEditorViews& Editors() { return editors_; }
  // Where Add finds the installed applications.
  ApplicationListChooser& Applications() { return applications_; }

  // One tab's view as the window's page and the controller's tab.
  struct Page {
    QWidget* widget;
    TabView* view;
  };

 private:
  // The view of a row of the tab table, kept in its typed member below.
  Page MakePage(const SettingsTab& tab, SettingsPlatform& platform, const std::function<void()>& quit);

  // Declared before the window: the editors and the choosers outlive the views that use them.
  XkbKeyboardLayout keyboardLayout_;
  FileDialogItemChooser itemChooser_;
  FunctionEditorViews editors_{keyboardLayout_, itemChooser_};
  ApplicationListChooser applications_;
  std::unique_ptr<QtMainWindow> window_;
  AboutView* about_ = nullptr;
  PenFuncView* penFunction_ = nullptr;
  BoardFuncView* boardFunction_ = nullptr;
  PenTestView* penTest_ = nullptr;
  TMouseFuncView* tMouseFunction_ = nullptr;
  MappingView* m_Mapping = nullptr;
  MouseFuncView* mouseFunction_ = nullptr;
  KeyboardFuncView* keyboardFunction_ = nullptr;
  FunctionSetView* m_FunctionSet = nullptr;
  std::unique_ptr<MainUIController> controller_;
};

}  // namespace settings
