#include <gtest/gtest.h>

#include "FakeAuthorization.h"
#include "FakePrivilegedLauncher.h"
#include "FakeSystemProcess.h"
#include "FakeSystemVersion.h"
#include "MyController.h"
#include "TestFolder.h"
#include "SystemdSystemVersion.h"

namespace {

using Launch = FakePrivilegedLauncher::Launch;
using Result = Authorization::Result;

class RecordingView : public UninstallerView {
 public:
  void ShowSheet(const std::string& title, const std::string& message, const std::string& defaultButton,
                 const std::string& alternateButton) override {
    sheets.push_back({title, message, defaultButton, alternateButton});
  }
  void Quit() override { ++quits; }
  std::vector<std::vector<std::string>> sheets;
  int quits = 0;
};

class MyControllerTest : public ::testing::Test {
 protected:
  FakeAuthorization authorization;
  FakePrivilegedLauncher launcher;
  FakeSystemVersion version{true};
  FakeSystemProcess systemProcess;
  RecordingView view;
  MyController controller{{authorization, launcher, version, systemProcess, view},
                          {"/opt/s/bin/T_PenBridge", "/opt/s/bin/T_ActionHost", "/opt/s/libexec/tablet-suite"}};
};

TEST_F(MyControllerTest, UninstallStartsTheFittingToolThenTheHelperAndShowsTheSheet) {
  struct Case {
    bool systemd;
    const char* tool;
  } cases[] = {{true, "/opt/s/libexec/tablet-suite/AutoStarter10_5"}, {false, "/opt/s/libexec/tablet-suite/AutoStarter"}};
  for (const auto& c : cases) {
    FakePrivilegedLauncher fresh;
    RecordingView freshView;
    version.Set(c.systemd);
    MyController one({authorization, fresh, version, systemProcess, freshView},
                     {"/opt/s/bin/T_PenBridge", "/opt/s/bin/T_ActionHost", "/opt/s/libexec/tablet-suite"});
    one.Onuninstall();
    EXPECT_EQ(fresh.Started(),
              (std::vector<Launch>{{c.tool, {"--RemoveItem", "/opt/s/bin/T_PenBridge", "/opt/s/bin/T_ActionHost"}},
                                   {"/opt/s/libexec/tablet-suite/RemovalHelper", {}}}));
    ASSERT_EQ(freshView.sheets.size(), 1u);
    EXPECT_EQ(freshView.sheets[0],
              (std::vector<std::string>{"warning!",
                                        "Uninstallation is complete.You must restart your computer to take effect",
                                        "Restart Now", "Restart Later"}));
    EXPECT_EQ(freshView.quits, 0);
  }
  EXPECT_EQ(authorization.Asked(), (std::vector<std::string>{"com.company.tablet-suite.admin",
                                                             "com.company.tablet-suite.admin"}));
}

TEST_F(MyControllerTest, RefusedOrCancelledRightRunsNothingAndShowsNothing) {
  for (Result result : {Result::Refused, Result::Canceled}) {
    authorization.SetResult(result);
    controller.Onuninstall();
  }
  EXPECT_TRUE(launcher.Started().empty());
  EXPECT_TRUE(view.sheets.empty());
  EXPECT_EQ(view.quits, 0);
  EXPECT_TRUE(systemProcess.Sent().empty());
}

TEST_F(MyControllerTest, SheetEndsInARestartOnlyForRestartNow) {
  controller.sheetDidEnd(0);
  EXPECT_TRUE(systemProcess.Sent().empty());
  EXPECT_EQ(view.quits, 1);
  controller.sheetDidEnd(1);
  EXPECT_EQ(systemProcess.Sent(), std::vector<std::string>{"rest"});
  EXPECT_EQ(view.quits, 2);
  // A failed restart request still quits.
  systemProcess.SetResult(-600);
  controller.sheetDidEnd(1);
  EXPECT_EQ(view.quits, 3);
}

TEST_F(MyControllerTest, CancelQuits) {
  controller.Oncancel();
  EXPECT_EQ(view.quits, 1);
  EXPECT_TRUE(launcher.Started().empty());
}

TEST(SystemdSystemVersion, UserManagerPresentWhenSystemdRuns) {
  TestFolder root;
  EXPECT_FALSE(SystemdSystemVersion(root.File("run/systemd/system")).HasSystemdUserManager());
  std::filesystem::create_directories(root.File("run/systemd/system"));
  EXPECT_TRUE(SystemdSystemVersion(root.File("run/systemd/system")).HasSystemdUserManager());
}

}  // namespace
