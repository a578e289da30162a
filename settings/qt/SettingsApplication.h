#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AboutView.h"
#include "EmptyTabPage.h"
#include "FileDialogItemChooser.h"
#include "FunctionEditorViews.h"
#include "FunctionSetView.h"
#include "MainUIController.h"
#include "MappingView.h"
#include "PenTestView.h"
#include "QtMainWindow.h"
#include "SettingsPlatform.h"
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
  FunctionSetView& FunctionSet() { return *m_FunctionSet; }
  PenTestView& PenTest() { return *m_PenTest; }
  MappingView& Mapping() { return *m_Mapping; }
  // The page of a tab identifier whose view is not built yet; nullptr for others.
  EmptyTabPage* EmptyPage(const std::string& identifier) const;
  // The one instance of each parameter editor, lent to the function views.
  FunctionEditorViews& Editors() { return m_Editors; }

 private:
  // Declared before the window: the editors outlive the views they are shown in.
  XkbKeyboardLayout m_KeyboardLayout;
  FileDialogItemChooser m_ItemChooser;
  FunctionEditorViews m_Editors{m_KeyboardLayout, m_ItemChooser};
  std::unique_ptr<QtMainWindow> m_Window;
  AboutView* m_About;
  FunctionSetView* m_FunctionSet;
  PenTestView* m_PenTest;
  MappingView* m_Mapping;
  std::vector<EmptyTabPage*> m_EmptyPages;
  std::unique_ptr<MainUIController> m_Controller;
};

}  // namespace settings
