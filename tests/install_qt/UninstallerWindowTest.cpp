#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "FakeAuthorization.h"
#include "FakePrivilegedLauncher.h"
#include "FakeSystemProcess.h"
#include "FakeSystemVersion.h"
#include "MyController.h"
#include "UninstallerWindow.h"

namespace {

int argc = 1;
char name[] = "install_qt_tests";
char* argv[] = {name, nullptr};

class UninstallerWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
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
  QTest::mouseClick(window.UninstallButton(), Qt::LeftButton);
  ASSERT_NE(window.Sheet(), nullptr);
  EXPECT_TRUE(window.Sheet()->isVisible());
  EXPECT_EQ(window.Sheet()->windowModality(), Qt::WindowModal);
  EXPECT_EQ(window.Sheet()->text(), "Uninstallation is complete.You must restart your computer to take effect");
  EXPECT_EQ(launcher.Started().size(), 2u);
  Render("uninstaller-done.png");
  QPushButton* later = SheetButton("Restart Later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(window.Sheet()->defaultButton(), SheetButton("Restart Now"));
  QTest::mouseClick(later, Qt::LeftButton);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(systemProcess.Sent().empty());
}

TEST_F(UninstallerWindowTest, RestartNowAsksForTheRestart) {
  QTest::mouseClick(window.UninstallButton(), Qt::LeftButton);
  QTest::mouseClick(SheetButton("Restart Now"), Qt::LeftButton);
  EXPECT_EQ(systemProcess.Sent(), std::vector<std::string>{"rest"});
  EXPECT_EQ(quits, 1);
}

TEST_F(UninstallerWindowTest, EscapeOnTheSheetMeansRestartLater) {
  QTest::mouseClick(window.UninstallButton(), Qt::LeftButton);
  ASSERT_TRUE(window.Sheet());
  QTest::keyClick(window.Sheet(), Qt::Key_Escape);
  EXPECT_TRUE(systemProcess.Sent().empty());
  EXPECT_EQ(quits, 1);
}

TEST_F(UninstallerWindowTest, RefusedRightLeavesTheWindowAsItWas) {
  authorization.SetResult(Authorization::Result::Canceled);
  QTest::mouseClick(window.UninstallButton(), Qt::LeftButton);
  EXPECT_EQ(window.Sheet(), nullptr);
  EXPECT_TRUE(launcher.Started().empty());
  EXPECT_TRUE(window.UninstallButton()->isEnabled());
  QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(quits, 1);
}

TEST_F(UninstallerWindowTest, KeyboardReachesBothButtons) {
  EXPECT_TRUE(window.UninstallButton()->isDefault());
  EXPECT_EQ(window.UninstallButton()->nextInFocusChain(), window.CancelButton());
}

}  // namespace
