#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>

#include "FakeAuthorization.h"
#include "FakePrivilegedLauncher.h"
#include "FakeSystemProcess.h"
#include "FakeSystemVersion.h"
#include "MyController.h"
#include "actionhost_qt/WidgetsTestApp.h"
#include "UninstallerWindow.h"

namespace {

class UninstallerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureWidgetsApp(); }
  UninstallerWindowTest() {
    window.SetController(&controller);
    window.resize(window.sizeHint());
    window.show();
  }
  QPushButton* SheetButton(const QString& text) const {
    for (QAbstractButton* b : window.Sheet()->buttons())
      if (b->text() == text) return static_cast<QPushButton*>(b);
    return nullptr;
  }
  // A picture of the window for people to look at, beside the demo pictures.
  void Render(const QString& file) {
    QDir().mkpath(SUITE_BIN_DIR "/../demo");
    window.grab().save(SUITE_BIN_DIR "/../demo/" + file);
    if (window.Sheet() && window.Sheet()->isVisible())
      window.Sheet()->grab().save(SUITE_BIN_DIR "/../demo/sheet-" + file);
  }

  int quits = 0;
  FakeAuthorization authorization;
  FakePrivilegedLauncher launcher;
  FakeSystemVersion version{true};
  FakeSystemProcess systemProcess;
  UninstallerWindow window{[this] { ++quits; }};
  MyController controller{{authorization, launcher, version, systemProcess, window},
                          {"/usr/bin/T_PenBridge", "/usr/bin/T_ActionHost", "/usr/libexec/tablet-suite"}};
};

TEST_F(UninstallerWindowTest, UninstallShowsTheSheetAndRestartLaterQuitsWithoutARestart) {
  Render("uninstaller.png");
  window.UninstallButton()->click();
  ASSERT_NE(window.Sheet(), nullptr);
  EXPECT_TRUE(window.Sheet()->isVisible());
  EXPECT_EQ(window.Sheet()->windowModality(), Qt::WindowModal);
  EXPECT_EQ(window.Sheet()->text(), "warning!");
  EXPECT_EQ(window.Sheet()->informativeText(),
            "Uninstallation is complete.You must restart your computer to take effect");
  EXPECT_EQ(launcher.Started().size(), 2u);
  Render("uninstaller-done.png");
  QPushButton* later = SheetButton("Restart Later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(window.Sheet()->defaultButton(), SheetButton("Restart Now"));
  later->click();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(systemProcess.Sent().empty());
}

TEST_F(UninstallerWindowTest, RestartNowAsksForTheRestart) {
  window.UninstallButton()->click();
  SheetButton("Restart Now")->click();
  EXPECT_EQ(systemProcess.Sent(), std::vector<std::string>{"rest"});
  EXPECT_EQ(quits, 1);
}

TEST_F(UninstallerWindowTest, EscapeOnTheSheetMeansRestartLater) {
  window.UninstallButton()->click();
  ASSERT_TRUE(window.Sheet());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.Sheet(), &escape);
  EXPECT_TRUE(systemProcess.Sent().empty());
  EXPECT_EQ(quits, 1);
}

TEST_F(UninstallerWindowTest, RefusedRightLeavesTheWindowAsItWas) {
  authorization.SetResult(Authorization::Result::Canceled);
  window.UninstallButton()->click();
  EXPECT_EQ(window.Sheet(), nullptr);
  EXPECT_TRUE(launcher.Started().empty());
  EXPECT_TRUE(window.UninstallButton()->isEnabled());
  window.CancelButton()->click();
  EXPECT_EQ(quits, 1);
}

TEST_F(UninstallerWindowTest, KeyboardReachesBothButtons) {
  EXPECT_TRUE(window.UninstallButton()->isDefault());
  EXPECT_EQ(window.UninstallButton()->nextInFocusChain(), window.CancelButton());
}

}  // namespace
