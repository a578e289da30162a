#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QWidget>
#include <optional>

#include "ApplicationListChooser.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

using settings::ApplicationListChooser;
using settings::ChosenApplication;

std::vector<ChosenApplication> Installed() {
  return {{"Krita", "org.kde.krita", 0x4B525441, "krita"},
          {"GIMP", "org.gimp.GIMP", 0x47494D50, "gimp"},
          {"bare", "bare", 0, ""}};
}

TEST(ApplicationListChooser, ListsTheApplicationsByNameAndAnswersTheOneChosen) {
  EnsureWidgetsApp();
  QWidget window;
  window.show();
  ApplicationListChooser chooser(Installed);
  std::optional<ChosenApplication> answer;
  chooser.Choose(&window, [&](const ChosenApplication& chosen) { answer = chosen; });
  ASSERT_NE(chooser.Dialog(), nullptr);
  EXPECT_EQ(chooser.Dialog()->windowModality(), Qt::WindowModal);
  ASSERT_EQ(chooser.List()->count(), 3);
  EXPECT_EQ(chooser.List()->item(0)->text(), "bare");
  EXPECT_EQ(chooser.List()->item(1)->text(), "GIMP");
  chooser.List()->setCurrentRow(2);
  chooser.Dialog()->accept();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->identifier, "org.kde.krita");
  EXPECT_EQ(answer->fileType, 0x4B525441);
}

TEST(ApplicationListChooser, ACancelledOrRejectedQuestionIsNeverAnswered) {
  EnsureWidgetsApp();
  QWidget window;
  ApplicationListChooser chooser(Installed);
  int answers = 0;
  chooser.Choose(&window, [&](const ChosenApplication&) { ++answers; });
  chooser.Cancel();
  EXPECT_EQ(chooser.Dialog(), nullptr);
  chooser.Choose(&window, [&](const ChosenApplication&) { ++answers; });
  chooser.Dialog()->reject();
  // A second question replaces the first.
  chooser.Choose(&window, [&](const ChosenApplication&) { ++answers; });
  QDialog* first = chooser.Dialog();
  chooser.Choose(&window, [&](const ChosenApplication&) { answers += 10; });
  EXPECT_NE(chooser.Dialog(), first);
  chooser.Dialog()->accept();
  EXPECT_EQ(answers, 10);
}

}  // namespace
