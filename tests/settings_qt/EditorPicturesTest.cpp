#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "EditorTestKit.h"
#include "FcDPIView.h"
#include "FcHardwareKeyStrokeView.h"
#include "FcSmartSearchView.h"
#include "HardwareKeyStrokeWindow.h"
#include "UIDPIMenuXml.h"

// Pictures of the parameter editors, each in a container of the size the function views
// give them, and of the two sheets (build/demo), for people to look at.
namespace {

using namespace settings;

QString PicturePath(const QString& name) {
  const QString folder = QStringLiteral(SUITE_BIN_DIR "/../demo");
  QDir().mkpath(folder);
  return folder + QStringLiteral("/editor-%1-%2.png").arg(name, QGuiApplication::platformName());
}

void SaveWindow(QWidget& widget, const QString& name) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  EXPECT_TRUE(widget.grab().save(PicturePath(name)));
}

class EditorPictures : public ::testing::TestWithParam<const char*> {};

// Every caption fits the container in each shipped language.
TEST_P(EditorPictures, EveryEditorAndBothSheets) {
  EditorKit kit;
  const QString id = QString::fromUtf8(GetParam());
  ShippedLanguage language(GetParam());
  FunctionEditorViews& e = kit.editors;
  e.SetLanguage(language.language);
  UIDPIMenuXml menu;
  menu.SetWithDic(PlistDict{{"Menu", PlistValue(PlistArray{PlistValue("DPI-400"), PlistValue("DPI-800"),
                                                          PlistValue("DPI-1600")})}});
  e.SetDPIMenu(&menu);

  struct Shown {
    const char* name;
    FcBaseView* editor;
    const char* param;
  } shown[] = {
      {"click", e.Editor(FunctionEditor::Click), "Control,Shift,"},
      {"open-item", e.Editor(FunctionEditor::OpenItem), "file:///home/user/Documents/Quarterly%20report.odt"},
      {"launch-url", e.Editor(FunctionEditor::LaunchURL), "https://example.org/start"},
      {"smart-search", e.Editor(FunctionEditor::SmartSearch), "Russian,Yandex,True"},
      {"keystroke", e.Editor(FunctionEditor::KeyStroke), "1048576,12"},
      {"hardware-keystroke", e.Editor(FunctionEditor::HardwareKeyStroke), "12,1048576,1,0,2,5"},
      {"resolution", e.Editor(FunctionEditor::DPI), "DPI-800,DPI-1600"},
      {"turbo-scroll", e.Special(SpecialOption::TurboScroll), nullptr},
  };
  for (const Shown& s : shown) {
    QWidget container;
    container.setWindowTitle(QString::fromUtf8(s.name));
    container.resize(360, 140);
    auto* layout = new QVBoxLayout(&container);
    layout->setContentsMargins(0, 0, 0, 0);
    s.editor->setParent(&container);
    layout->addWidget(s.editor);
    s.editor->SetParent(&kit.view);
    if (s.param) {
      s.editor->SetParam(s.param, "", true);
    } else {
      s.editor->SetSpecParam(1, true);
    }
    s.editor->show();
    container.show();
    SaveWindow(container, QString::fromUtf8(s.name) + u'-' + id);
    EXPECT_LE(s.editor->minimumSizeHint().height(), 140) << s.name;
    EXPECT_LE(s.editor->minimumSizeHint().width(), 360) << s.name;

    if (s.editor == e.Editor(FunctionEditor::SmartSearch)) {
      e.SmartSearch()->m_btSet->click();
      SaveWindow(*e.SmartSearch()->m_wnSmartSearch, QStringLiteral("smart-search-sheet-") + id);
      e.SmartSearch()->CancelSheet();
    }
    if (s.editor == e.Editor(FunctionEditor::HardwareKeyStroke)) {
      e.HardwareKeyStroke()->m_btSet->click();
      SaveWindow(*e.HardwareKeyStroke()->m_wnHardwareKeyStroke, QStringLiteral("hardware-keystroke-sheet-") + id);
      e.HardwareKeyStroke()->CancelSheet();
    }
    // Out of the container before it goes, as a view hands it on.
    s.editor->setParent(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorPictures, ::testing::Values("en", "fr", "de"));

}  // namespace
