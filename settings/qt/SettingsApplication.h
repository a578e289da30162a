#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AboutView.h"
#include "ApplicationListChooser.h"
#include "EmptyTabPage.h"
#include "FunctionEditorSource.h"
#include "MainUIController.h"
#include "BoardFuncView.h"
#include "KeyboardFuncView.h"
#include "MouseFuncView.h"
#include "PenFuncView.h"
#include "TMouseFuncView.h"
#include "QtMainWindow.h"
#include "SettingsPlatform.h"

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
  // The page of a tab identifier whose view is not built yet; nullptr for others.
  EmptyTabPage* EmptyPage(const std::string& identifier) const;
  PenFuncView& PenFunction() { return *m_PenFunction; }
  BoardFuncView& BoardFunction() { return *m_BoardFunction; }
  KeyboardFuncView& KeyboardFunction() { return *m_KeyboardFunction; }
  TMouseFuncView& TMouseFunction() { return *m_TMouseFunction; }
  MouseFuncView& MouseFunction() { return *m_MouseFunction; }
  // Where Add finds the installed applications.
  ApplicationListChooser& Applications() { return m_Applications; }

 private:
  // Before the window: the editors and the chooser outlive the views that use them.
  std::unique_ptr<FunctionEditorSource> m_EditorSource;
  ApplicationListChooser m_Applications;
  std::unique_ptr<QtMainWindow> m_Window;
  AboutView* m_About;
  PenFuncView* m_PenFunction;
  BoardFuncView* m_BoardFunction;
  KeyboardFuncView* m_KeyboardFunction;
  TMouseFuncView* m_TMouseFunction;
  MouseFuncView* m_MouseFunction;
  std::vector<EmptyTabPage*> m_EmptyPages;
  std::unique_ptr<MainUIController> m_Controller;
};

}  // namespace settings
