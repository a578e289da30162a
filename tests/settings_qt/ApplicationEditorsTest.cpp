#include <gtest/gtest.h>

#include <QTabWidget>
#include <optional>

#include "FakeClock.h"
#include "FakeDisplays.h"
#include "FakeLog.h"
#include "FakeNotificationCenter.h"
#include "FakePreferences.h"
#include "FcClickGpView.h"
#include "SettingsApplication.h"
#include "TestFolder.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

// The application's editors outlive its window: one lent to a page goes with the window, the
// others with the application, each exactly once (the sanitizer reports a second deletion).
TEST(ApplicationEditors, AnEditorLentToAPageGoesWithTheWindow) {
  EnsureWidgetsApp();
  TestFolder root;
  root.CopyShippedData();
  FakeClock clock;
  FakeLog log;
  FakeNotificationCenter center;
  FakePreferences preferences{{"en"}};
  FakeDisplays displays;
  settings::SettingsPlatform platform{clock, log, center, preferences, displays,
                                      Locations(root.File("Applications"), root.File("home/.config"),
                                                root.File("Resources"))};
  std::optional<settings::SettingsApplication> application;
  application.emplace(platform, [] {});
  application->Start();

  settings::FcBaseView* click = application->Editors().Editor(settings::FunctionEditor::Click);
  ASSERT_NE(click, nullptr);
  QWidget* page = application->Window().Tabs()->widget(0);
  click->setParent(page);
  application.reset();
  SUCCEED();
}

}  // namespace
