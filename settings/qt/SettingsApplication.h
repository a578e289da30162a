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

  QtMainWindow& Window() { return *m_Window; }
  MainUIController& Controller() { return *m_Controller; }
  AboutView& About() { return *m_About; }
  PenFuncView& PenFunction() { return *m_PenFunction; }
  BoardFuncView& BoardFunction() { return *m_BoardFunction; }
  PenTestView& PenTest() { return *m_PenTest; }
  TMouseFuncView& TMouseFunction() { return *m_TMouseFunction; }
  MappingView& Mapping() { return *m_Mapping; }
  MouseFuncView& MouseFunction() { return *m_MouseFunction; }
  KeyboardFuncView& KeyboardFunction() { return *m_KeyboardFunction; }
  FunctionSetView& FunctionSet() { return *m_FunctionSet; }
  // The one instance of each parameter editor, lent to the function views.
  FunctionEditorViews& Editors() { return m_Editors; }
  // Where Add finds the installed applications.
  ApplicationListChooser& Applications() { return m_Applications; }

 private:
  // Declared before the window: the editors and the choosers outlive the views that use them.
  XkbKeyboardLayout m_KeyboardLayout;
  FileDialogItemChooser m_ItemChooser;
  FunctionEditorViews m_Editors{m_KeyboardLayout, m_ItemChooser};
  ApplicationListChooser m_Applications;
  std::unique_ptr<QtMainWindow> m_Window;
  AboutView* m_About;
  PenFuncView* m_PenFunction;
  BoardFuncView* m_BoardFunction;
  PenTestView* m_PenTest;
  TMouseFuncView* m_TMouseFunction;
  MappingView* m_Mapping;
  MouseFuncView* m_MouseFunction;
  KeyboardFuncView* m_KeyboardFunction;
  FunctionSetView* m_FunctionSet;
  std::unique_ptr<MainUIController> m_Controller;
};

}  // namespace settings
