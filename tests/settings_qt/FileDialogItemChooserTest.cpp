/*
 * Runs FileDialogItemChooser against a real QFileDialog, found by OpenDialog among the visible
 * top-level windows. No event loop is spun between accept or Cancel and the checks, so the answer
 * must have arrived and the dialog must be gone by the time those calls return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <optional>

#include "FileDialogItemChooser.h"
#include "TestFolder.h"
#include "actionhost_qt/WidgetsTestApp.h"

namespace {

using settings::FileDialogItemChooser;

QFileDialog* OpenDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// The real chooser takes a folder as well as a file from its Open button, and a cancelled
// chooser answers nothing.
TEST(FileDialogItemChooser, OpenTakesAFileOrAFolderAndCancelAnswersNothing) {
  EnsureWidgetsApp();
  TestFolder root;
  const std::string file = root.Write("Docs/report.txt", "x");
  const QString folder = QString::fromStdString(root.File("Docs"));
  FileDialogItemChooser chooser;
  for (const QString& chosen : {folder, QString::fromStdString(file)}) {
    std::optional<QString> answer;
    chooser.Choose(nullptr, QString::fromStdString(root.Path()), [&](const QString& path) { answer = path; });
    QFileDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    dialog->selectFile(chosen);
    // QFileDialog narrows accept to protected, while QDialog keeps it public. The call is virtual,
    // so the cast still reaches the file dialog's own handling of the selected path.
    static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    EXPECT_EQ(answer, chosen);
    EXPECT_EQ(OpenDialog(), nullptr);
  }

  std::optional<QString> answer;
  chooser.Choose(nullptr, QString::fromStdString(root.Path()), [&](const QString& path) { answer = path; });
  // QPointer turns null by itself if the dialog is destroyed, so the variable cannot dangle past
  // Cancel.
  QPointer<QFileDialog> dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->selectFile(folder);
  chooser.Cancel();
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_FALSE(answer.has_value());
}

}  // namespace
