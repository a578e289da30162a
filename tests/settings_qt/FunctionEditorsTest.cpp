#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "EditorTestKit.h"
#include "FcClickGpView.h"
#include "FcDPIView.h"
#include "FcHardwareKeyStrokeView.h"
#include "FcKeyStrokeView.h"
#include "FcLaunchURLView.h"
#include "FcOpenItemView.h"
#include "FcSmartSearchView.h"
#include "HardwareKeyStrokeWindow.h"
#include "KeyCaptureField.h"
#include "UIDPIMenuXml.h"

namespace {

using namespace settings;

using Calls = std::vector<std::string>;

// Linux input key codes of the keys the tests press.
constexpr quint32 kEvdevQ = 16, kEvdevA = 30, kEvdevF5 = 63, kEvdevEnter = 28, kEvdevKeypadEnter = 96,
                  kEvdevLeftCtrl = 29, kEvdevLeftMeta = 125;

// A key press as X11 and Wayland deliver it: the native scan code is the XKB key code.
void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers, quint32 evdevKey) {
  // XKB key codes lie 8 above the Linux input codes, so Q goes out as 16 + 8 = 24. The native
  // virtual key and native modifiers are left at 0, so a field has to work from the scan code, the
  // Qt key and the Qt modifiers.
  QKeyEvent press(QEvent::KeyPress, key, modifiers, evdevKey + 8, 0, 0);
  QApplication::sendEvent(target, &press);
}

class FunctionEditorsTest : public ::testing::Test {
 protected:
  EditorKit kit;
  // This is a reference, so calls.clear() empties the view's own record. It must stay below kit,
  // because members are initialised in the order they are declared.
  Calls& calls = kit.view.calls;

  // Attaches the editor to the recording view and returns the same pointer with its concrete type,
  // so a test can fetch and attach in one line. An editor without a view stays silent, and the
  // expected reports would be missing.
  template <class Editor>
  Editor* Hold(Editor* editor) {
    editor->SetParent(&kit.view);
    return editor;
  }
};

// --- Click modifiers ---------------------------------------------------------------------

TEST_F(FunctionEditorsTest, ClickModifiersRoundTrip) {
  // Each row loads param, checks the four boxes, then flips the one box given by tick. Reports use
  // the fixed order Control, Command, Option, Shift, whatever order came in: "Shift,Control," plus
  // a tick on Option gives "Control,Option,Shift,". Unknown and repeated names are dropped, so
  // unticking Option after "Option,Bogus,Option" leaves an empty list.
  struct Case {
    const char* param;
    bool control, command, option, shift;
    int tick;  // 0 Control, 1 Command, 2 Option, 3 Shift
    const char* reported;
  } cases[] = {
      {"Shift,Control,", true, false, false, true, 2, "Control,Option,Shift,"},
      {"", false, false, false, false, 1, "Command,"},
      {"Command,Shift", false, true, false, true, 0, "Control,Command,Shift,"},
      {"Option,Bogus,Option", false, false, true, false, 2, ""},
      {"Control,Command,Option,Shift,", true, true, true, true, 3, "Control,Command,Option,"},
  };
  FcClickGpView* click = Hold(kit.editors.Click());
  for (const Case& c : cases) {
    calls.clear();
    click->SetParam(c.param, "", true);
    EXPECT_EQ(click->m_btControl->isChecked(), c.control) << c.param;
    EXPECT_EQ(click->m_btCommand->isChecked(), c.command) << c.param;
    EXPECT_EQ(click->m_btOption->isChecked(), c.option) << c.param;
    EXPECT_EQ(click->m_btShift->isChecked(), c.shift) << c.param;
    QCheckBox* boxes[] = {click->m_btControl, click->m_btCommand, click->m_btOption, click->m_btShift};
    boxes[c.tick]->click();
    // Comparing the whole list also proves that SetParam made no report of its own and that one
    // click makes exactly one.
    EXPECT_EQ(calls, Calls{std::string("Click||") + c.reported + "|"}) << c.param;
  }
  // The third argument enables or disables the controls. A disabled editor still has to show the
  // stored modifiers.
  click->SetParam("Shift", "", false);
  EXPECT_FALSE(click->m_btShift->isEnabled());
  EXPECT_TRUE(click->m_btShift->isChecked());
}

// --- Open item ---------------------------------------------------------------------------

TEST_F(FunctionEditorsTest, OpenItemStoresAnEncodedFileUrlAndShowsTheDecodedName) {
  // The shown name is the last path part after percent-decoding. A trailing slash is ignored, so
  // ".../Projects/" shows "Projects", and a plain path without a scheme works too. GetAppFile must
  // return the parameter exactly as loaded, not a normalised form.
  struct Case {
    const char* param;
    const char* shown;
  } shown[] = {
      {"file:///home/user/My%20Docs/Report%201.txt", "Report 1.txt"},
      {"file:///home/user/Projects/", "Projects"},
      {"/usr/share/doc", "doc"},
      {"", ""},
  };
  FcOpenItemView* open = Hold(kit.editors.OpenItem());
  for (const Case& c : shown) {
    open->SetParam(c.param, "", true);
    EXPECT_EQ(open->m_tfItemName->text(), QString::fromUtf8(c.shown)) << c.param;
    EXPECT_EQ(open->GetAppFile(), c.param);
  }

  open->m_btSet->click();
  ASSERT_TRUE(kit.chooser.Open());
  EXPECT_EQ(kit.chooser.startFolder, QDir::homePath());
  // The path needs encoding beyond its spaces. The letter Ü becomes its two UTF-8 bytes, %C3%9C,
  // and # becomes %23, since a bare # would start a URL fragment and cut the file name short.
  kit.chooser.Answer(QString::fromUtf8("/tmp/a b/Über #1.txt"));
  EXPECT_EQ(calls, Calls{"System|OpenItem|file:///tmp/a%20b/%C3%9Cber%20%231.txt|"});
  EXPECT_EQ(open->m_tfItemName->text(), QString::fromUtf8("Über #1.txt"));

  open->SetParam("", "", false);
  EXPECT_FALSE(open->m_btSet->isEnabled());
}

TEST_F(FunctionEditorsTest, CancelledChooserAnswersNothing) {
  FcOpenItemView* open = Hold(kit.editors.OpenItem());
  open->SetParam("file:///a", "", true);
  open->m_btSet->click();
  ASSERT_TRUE(kit.chooser.Open());
  open->CancelSheet();
  EXPECT_FALSE(kit.chooser.Open());
  kit.chooser.Answer("/somewhere/else");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(open->GetAppFile(), "file:///a");
}

// --- Launch address ----------------------------------------------------------------------

TEST_F(FunctionEditorsTest, LaunchURLTakesTheTextAsTyped) {
  FcLaunchURLView* launch = Hold(kit.editors.LaunchURL());
  launch->SetParam("http://example.org", "", true);
  EXPECT_EQ(launch->m_tfShowURL->text(), "http://example.org");
  // The spaces at both ends and in the middle are deliberate: the text must reach the view without
  // trimming, encoding or an added scheme.
  launch->m_tfEditURL->setText(" example.com/a b ");
  launch->m_btSet->click();
  EXPECT_EQ(calls, Calls{"Browser|LaunchURL| example.com/a b |"});
  EXPECT_EQ(launch->m_tfShowURL->text(), " example.com/a b ");
  launch->SetParam("", "", false);
  EXPECT_FALSE(launch->m_btSet->isEnabled());
  EXPECT_FALSE(launch->m_tfEditURL->isEnabled());
}

// --- Smart search ------------------------------------------------------------------------

bool RowOffered(const FcSmartSearchView* search, int row) {
  // Uses isHidden rather than isVisible, because a row inside a sheet that is not on screen is not
  // visible even when it is offered. isHidden is true only for a row that was itself hidden.
  return !search->winToolRows_[row]->isHidden() && search->winToolRows_[row]->isEnabled();
}

TEST_F(FunctionEditorsTest, SmartSearchParameterSelectsLanguageToolAndPanel) {
  // The parameter reads language,tool,panel. The language column is the position in the combo box
  // and the tool column is the radio button's id. Missing parts fall back: an empty parameter
  // gives English, tool 0 and no panel, and "Holland,YouTuBe" leaves the panel off. The stored
  // code can differ from the caption, as SChinese does from "Simplified Chinese".
  struct Case {
    const char* param;
    int language, tool;
    bool panel, russianTools;
    const char* shownLanguage;
    const char* shownTool;
  } cases[] = {
      {"Russian,Yandex,True", 5, 6, true, true, "Russian", "Yandex"},
      {"", 0, 0, false, false, "English", "Desktop File Search"},
      {"German,Wikipedia,False", 4, 4, false, false, "German", "Wikipedia"},
      {"SChinese,,True", 2, 0, true, false, "Simplified Chinese", "Desktop File Search"},
      {"Holland,YouTuBe", 10, 5, false, false, "Holland", "YouTuBe"},
  };
  FcSmartSearchView* search = Hold(kit.editors.SmartSearch());
  for (const Case& c : cases) {
    search->SetParam(c.param, "", true);
    EXPECT_EQ(search->m_pbWinLanguage->currentIndex(), c.language) << c.param;
    EXPECT_EQ(search->m_mxWinToolRadios->checkedId(), c.tool) << c.param;
    EXPECT_EQ(search->m_btWinSearchPanel->isChecked(), c.panel) << c.param;
    // Rows 6 and 7 belong to the Russian engines and may be offered only while Russian is the
    // chosen language.
    EXPECT_EQ(RowOffered(search, 6), c.russianTools) << c.param;
    EXPECT_EQ(RowOffered(search, 7), c.russianTools) << c.param;
    EXPECT_EQ(search->m_tfLanguage->text(), c.shownLanguage);
    EXPECT_EQ(search->m_tfTool->text(), c.shownTool);
  }
}

TEST_F(FunctionEditorsTest, SmartSearchSheetRoundTrip) {
  FcSmartSearchView* search = Hold(kit.editors.SmartSearch());
  search->SetParam("Russian,Yandex,True", "", true);
  search->m_btSet->click();
  ASSERT_TRUE(search->m_wnSmartSearch->isVisible());
  // Confirming an untouched sheet must write the same parameter back, so opening it just to look
  // cannot alter the setting.
  search->m_btWinOk->click();
  EXPECT_FALSE(search->m_wnSmartSearch->isVisible());
  EXPECT_EQ(calls, Calls{"Browser|SmartSearch|Russian,Yandex,True|"});

  // German withdraws the two Russian engines; the selection stays as it was.
  calls.clear();
  search->m_btSet->click();
  search->m_pbWinLanguage->setCurrentIndex(4);
  // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the signal is
  // sent by hand to imitate the choice.
  emit search->m_pbWinLanguage->activated(4);
  EXPECT_FALSE(RowOffered(search, 6));
  EXPECT_FALSE(RowOffered(search, 7));
  // Yandex stays checked although its row is withdrawn. Switching the language must not pick
  // another tool silently; the next click chooses Google, and the panel click turns True into
  // False.
  EXPECT_EQ(search->m_mxWinToolRadios->checkedId(), 6);
  search->winToolRows_[1]->click();
  search->m_btWinSearchPanel->click();
  search->m_btWinOk->click();
  EXPECT_EQ(calls, Calls{"Browser|SmartSearch|German,Google,False|"});
  EXPECT_EQ(search->m_tfLanguage->text(), "German");
  EXPECT_EQ(search->m_tfTool->text(), "Google");

  // Cancel and an unknown code change nothing.
  calls.clear();
  search->m_btSet->click();
  search->m_btCancel->click();
  search->SetParam("Klingon,Bing,True", "", true);
  EXPECT_EQ(search->m_tfLanguage->text(), "German");
  EXPECT_EQ(search->m_pbWinLanguage->currentIndex(), 4);
  EXPECT_TRUE(calls.empty());
}

TEST_F(FunctionEditorsTest, CancelSheetClosesTheSearchSheetWithoutAnswer) {
  FcSmartSearchView* search = Hold(kit.editors.SmartSearch());
  search->SetParam("French,Google,False", "", true);
  search->m_btSet->click();
  ASSERT_TRUE(search->m_wnSmartSearch->isVisible());
  search->CancelSheet();
  EXPECT_FALSE(search->m_wnSmartSearch->isVisible());
  // Handing the editor to another view closes it too.
  search->m_btSet->click();
  // The sheet is still open when the editor changes hands. Closing it must count as a cancel, so
  // neither the old view nor the new one receives a report.
  RecordingView other;
  search->SetParent(&other);
  EXPECT_FALSE(search->m_wnSmartSearch->isVisible());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(other.calls.empty());
}

// --- Keystroke ---------------------------------------------------------------------------

TEST_F(FunctionEditorsTest, KeyEventsBecomeVirtualKeysAndModifierFlags) {
  // A report reads flags,virtual key. The flags add up: Shift 131072, Control 262144, Alt 524288
  // and Meta 1048576, so Ctrl+Shift gives 393216 and the four together 1966080. Return and keypad
  // Enter have separate key codes, 36 and 52, and the keypad modifier adds no flag. A modifier
  // pressed alone, or a key with no known code, captures nothing.
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 evdev;
    const char* reported;  // empty: nothing captured
    const char* shown;
  } cases[] = {
      {Qt::Key_Q, Qt::MetaModifier, kEvdevQ, "1048576,12", "Super+q"},
      {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, kEvdevA, "393216,0", "Ctrl+Shift+a"},
      {Qt::Key_F5, Qt::AltModifier, kEvdevF5, "524288,96", "Alt+F5"},
      {Qt::Key_Return, Qt::NoModifier, kEvdevEnter, "0,36", "Return"},
      {Qt::Key_Enter, Qt::KeypadModifier, kEvdevKeypadEnter, "0,52", "Enter"},
      {Qt::Key_Q, Qt::MetaModifier | Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, kEvdevQ,
       "1966080,12", "Super+Ctrl+Alt+Shift+q"},
      {Qt::Key_Control, Qt::ControlModifier, kEvdevLeftCtrl, "", ""},
      {Qt::Key_Meta, Qt::MetaModifier, kEvdevLeftMeta, "", ""},
      {Qt::Key_unknown, Qt::NoModifier, 0x2ff, "", ""},
  };
  FcKeyStrokeView* keystroke = Hold(kit.editors.KeyStroke());
  for (const Case& c : cases) {
    calls.clear();
    // Loading an empty parameter also clears the key captured in the previous row. Otherwise the
    // rows that expect no capture would see the old key.
    keystroke->SetParam("", "", true);
    Press(keystroke->m_tfKeyIn, c.key, c.modifiers, c.evdev);
    EXPECT_EQ(keystroke->m_tfKeyIn->text(), QString::fromUtf8(c.shown)) << c.reported;
    keystroke->m_btSet->click();
    // Set reports even when nothing was captured, and the parameter is then empty.
    EXPECT_EQ(calls, Calls{std::string("System|KeyStroke|") + c.reported + "|"}) << c.shown;
    EXPECT_EQ(keystroke->m_tfKeyStrokeValue->text(), QString::fromUtf8(c.shown));
  }
}

TEST_F(FunctionEditorsTest, KeyStrokeFieldClaimsShortcuts) {
  FcKeyStrokeView* keystroke = Hold(kit.editors.KeyStroke());
  QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier, kEvdevQ + 8, 0, 0);
  // Events start out accepted, so the flag is cleared first; only then does the check show that
  // the field itself accepted. Accepting a ShortcutOverride makes Qt deliver the key as an
  // ordinary press instead of firing a shortcut, which lets the user record combinations the
  // application uses itself.
  shortcut.ignore();
  QApplication::sendEvent(keystroke->m_tfKeyIn, &shortcut);
  EXPECT_TRUE(shortcut.isAccepted());
}

TEST_F(FunctionEditorsTest, KeyStrokeParameterIsShownAndSetBeforeAnyKeyStoresNothing) {
  FcKeyStrokeView* keystroke = Hold(kit.editors.KeyStroke());
  // A loaded keystroke appears in the value label only. The capture field stays empty until a key
  // is pressed.
  keystroke->SetParam("1048576,12", "", true);
  EXPECT_EQ(keystroke->m_tfKeyStrokeValue->text(), "Super+q");
  EXPECT_EQ(keystroke->m_tfKeyIn->text(), "");

  keystroke->SetParam("", "", true);
  EXPECT_EQ(keystroke->m_tfKeyStrokeValue->text(), "");
  keystroke->m_btSet->click();
  EXPECT_EQ(calls, Calls{"System|KeyStroke||"});

  // A lone number lacks the second part, so it is shown as no keystroke rather than as half of
  // one.
  keystroke->SetParam("7", "", false);
  EXPECT_EQ(keystroke->m_tfKeyStrokeValue->text(), "");
  EXPECT_FALSE(keystroke->m_btSet->isEnabled());
  EXPECT_FALSE(keystroke->m_tfKeyIn->isEnabled());
}

// --- Hardware keystroke ------------------------------------------------------------------

QStringList Times(const FcHardwareKeyStrokeView* view) {
  return {view->m_tfMinValue->text(), view->m_tfSecValue->text(), view->m_tfMSecValue->text()};
}

TEST_F(FunctionEditorsTest, HardwareKeyStrokeShowsTheParameterAndConfirmsItUnchanged) {
  // The mode column compares captions, so the language is fixed to English before any row is
  // checked.
  ShippedLanguage english("en");
  kit.editors.SetLanguage(english.language);
  // The parameter reads key,flags,mode,minutes,seconds,milliseconds, with the key first, unlike
  // the plain keystroke editor, which puts the flags first. Modes 0, 1 and 2 show as Toggle,
  // Continue and Normal, and only Normal hides the time box. A parameter with too few parts is
  // dropped whole: "12,1048576,1" confirms as "-1,0,0,0,0,0". No key has to be -1, because 0 is
  // the A key.
  struct Case {
    const char* param;
    const char* key;
    const char* mode;
    QStringList times;
    bool timeBox;
    const char* confirmed;
  } cases[] = {
      {"12,1048576,1,0,2,5", "Super+q", "Continue", {"00", "02", "05"}, true, "12,1048576,1,0,2,5"},
      {"0,393216,0,3,15,9", "Ctrl+Shift+a", "Toggle", {"03", "15", "09"}, true, "0,393216,0,3,15,9"},
      {"96,0,2,0,0,0", "F5", "Normal", {"00", "00", "00"}, false, "96,0,2,0,0,0"},
      {"12,1048576,1", "", "Toggle", {"00", "00", "00"}, true, "-1,0,0,0,0,0"},
      {"", "", "Toggle", {"00", "00", "00"}, true, "-1,0,0,0,0,0"},
  };
  FcHardwareKeyStrokeView* hardware = Hold(kit.editors.HardwareKeyStroke());
  HardwareKeyStrokeWindow* sheet = hardware->m_wnHardwareKeyStroke;
  for (const Case& c : cases) {
    calls.clear();
    hardware->SetParam(c.param, "", true);
    EXPECT_EQ(hardware->m_tfKeystrokeValue->text(), c.key) << c.param;
    EXPECT_EQ(hardware->m_tfKeyModeValue->text(), c.mode) << c.param;
    EXPECT_EQ(Times(hardware), c.times) << c.param;
    hardware->m_btSet->click();
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->m_tfWinKeystrokeValue->text(), c.key) << c.param;
    EXPECT_EQ(!sheet->m_bxTimeInterval->isHidden(), c.timeBox) << c.param;
    sheet->m_btWinOk->click();
    EXPECT_EQ(calls, Calls{std::string("Mouse|HardwareKeyStroke|") + c.confirmed + "|"}) << c.param;
  }
}

TEST_F(FunctionEditorsTest, HardwareSheetStartsFromThisButtonNeverFromThePreviousOne) {
  // Bad parts are repaired one by one once the parameter is complete: times of -1 and -5 become 0
  // while the valid 3 survives, and the unknown mode 9 becomes 0. An incomplete parameter such as
  // "5" gives the defaults throughout.
  struct Case {
    const char* param;
    const char* confirmed;
  } cases[] = {
      {"5", "-1,0,0,0,0,0"},
      {"12,1048576,1,-1,-5,3", "12,1048576,1,0,0,3"},
      {"12,1048576,9,1,1,1", "12,1048576,0,1,1,1"},
  };
  FcHardwareKeyStrokeView* hardware = Hold(kit.editors.HardwareKeyStroke());
  for (const Case& c : cases) {
    // Loads a complete setting first, with mode 2 and times 7, 8 and 9. A value left over from it
    // would then show up in the confirmed text.
    hardware->SetParam("0,1048576,2,7,8,9", "", true);
    calls.clear();
    hardware->SetParam(c.param, "", true);
    hardware->m_btSet->click();
    hardware->m_wnHardwareKeyStroke->m_btWinOk->click();
    EXPECT_EQ(calls, Calls{std::string("Mouse|HardwareKeyStroke|") + c.confirmed + "|"}) << c.param;
  }
}

TEST_F(FunctionEditorsTest, HardwareSheetEditsKeyModeAndTimes) {
  FcHardwareKeyStrokeView* hardware = Hold(kit.editors.HardwareKeyStroke());
  HardwareKeyStrokeWindow* sheet = hardware->m_wnHardwareKeyStroke;
  hardware->SetParam("12,1048576,1,0,2,5", "", true);
  hardware->m_btSet->click();
  // A press replaces both key and flags, so the Super from the loaded setting must not remain. The
  // final report carries 262144 for Control alone.
  Press(sheet->m_tfWinKeystrokeValue, Qt::Key_A, Qt::ControlModifier, kEvdevA);
  EXPECT_EQ(sheet->m_tfWinKeystrokeValue->text(), "Ctrl+a");
  // Row 2 is the mode without times, so the time box goes; row 0 must bring it back before the
  // sliders are moved.
  sheet->keyModeRows_[2]->click();
  EXPECT_TRUE(sheet->m_bxTimeInterval->isHidden());
  sheet->keyModeRows_[0]->click();
  EXPECT_FALSE(sheet->m_bxTimeInterval->isHidden());
  sheet->m_slWinMin->setValue(4);
  sheet->m_slWinSec->setValue(30);
  sheet->m_slWinMSec->setValue(7);
  EXPECT_EQ(sheet->m_tfWinSecValue->text(), "30");
  sheet->m_btWinOk->click();
  EXPECT_EQ(calls, Calls{"Mouse|HardwareKeyStroke|0,262144,0,4,30,7|"});
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(Times(hardware), (QStringList{"04", "30", "07"}));
  EXPECT_EQ(hardware->m_tfKeystrokeValue->text(), "Ctrl+a");

  // Cancel keeps what was shown; CancelSheet closes without an answer.
  calls.clear();
  hardware->m_btSet->click();
  // The slider is left at 9 before cancelling. Neither the labels, which still read 04, nor the
  // view may learn of it.
  sheet->m_slWinMin->setValue(9);
  sheet->m_btWinCancel->click();
  hardware->m_btSet->click();
  hardware->CancelSheet();
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Times(hardware), (QStringList{"04", "30", "07"}));
}

// A stored time beyond the sliders' ends is shown and confirmed as it is, not as the end.
TEST_F(FunctionEditorsTest, HardwareSheetKeepsAStoredTimeOutsideTheSliders) {
  FcHardwareKeyStrokeView* hardware = Hold(kit.editors.HardwareKeyStroke());
  HardwareKeyStrokeWindow* sheet = hardware->m_wnHardwareKeyStroke;
  hardware->SetParam("12,1048576,1,75,99,12", "", true);
  hardware->m_btSet->click();
  EXPECT_EQ(sheet->m_slWinSec->value(), 99);
  sheet->m_btWinOk->click();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find(",75,99,12|"), std::string::npos) << calls[0];
  // Moving a slider brings it back within its range.
  calls.clear();
  hardware->m_btSet->click();
  sheet->m_slWinSec->setValue(sheet->m_slWinSec->minimum());
  sheet->m_btWinOk->click();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find(",75,0,12|"), std::string::npos) << calls[0];
}

// --- Resolution steps --------------------------------------------------------------------

TEST_F(FunctionEditorsTest, ResolutionStepsOfferWhatTheMouseHas) {
  // The menu lists two steps, so two of the four boxes are offered. Their captions drop the "DPI-"
  // prefix that the parameter keeps.
  UIDPIMenuXml menu;
  menu.SetWithDic(PlistDict{{"Menu", PlistValue(PlistArray{PlistValue("DPI-800"), PlistValue("DPI-1600")})}});
  kit.editors.SetDPIMenu(&menu);
  FcDPIView* dpi = Hold(kit.editors.DPI());
  QCheckBox* boxes[] = {dpi->m_btDPICheck1, dpi->btDPICheck2_, dpi->btDPICheck3_, dpi->m_btDPICheck4};
  EXPECT_EQ(boxes[0]->text(), "800");
  EXPECT_EQ(boxes[1]->text(), "1600");
  EXPECT_FALSE(boxes[0]->isHidden());
  EXPECT_FALSE(boxes[1]->isHidden());
  EXPECT_TRUE(boxes[2]->isHidden());
  EXPECT_TRUE(boxes[3]->isHidden());

  // DPI-400 is stored but not in the menu. It has no box, yet it must survive an edit: ticking 800
  // gives "DPI-400,DPI-800,DPI-1600". The new step is placed by number; sorted as text, 1600 would
  // come before 800.
  dpi->SetParam("DPI-400,DPI-1600", "", true);
  EXPECT_FALSE(boxes[0]->isChecked());
  EXPECT_TRUE(boxes[1]->isChecked());
  boxes[0]->click();
  EXPECT_EQ(calls, (Calls{"Mouse|ShowDPI|DPI-400,DPI-800,DPI-1600|"}));

  dpi->SetParam("", "", true);
  calls.clear();
  boxes[0]->click();
  boxes[1]->click();
  EXPECT_EQ(calls, (Calls{"Mouse|ShowDPI|DPI-800|", "Mouse|ShowDPI|DPI-800,DPI-1600|"}));

  dpi->SetParam("DPI-800", "", false);
  EXPECT_FALSE(boxes[0]->isEnabled());
  // Without a menu there are no steps to offer, so every box has to disappear, including the two
  // shown earlier.
  kit.editors.SetDPIMenu(nullptr);
  for (QCheckBox* box : boxes) EXPECT_TRUE(box->isHidden());
}

// --- Special options ---------------------------------------------------------------------

TEST_F(FunctionEditorsTest, SpecialOptionsReportTheirKey) {
  // Loading and reporting use different scales. SetSpecParam takes 1 for on and 2 for off, while
  // the report says 1 for on and 0 for off. Loading 1 and clicking therefore yields "=0", and
  // loading 2 and clicking yields "=1".
  struct Case {
    SpecialOption option;
    const char* key;
  } cases[] = {{SpecialOption::TurboScroll, "MouseTurboScrollButton"},
               {SpecialOption::QuickScroll, "MouseQuickScrollButton"},
               {SpecialOption::FlyingScroll, "MouseFlyingScrollButton"}};
  for (const Case& c : cases) {
    calls.clear();
    FcBaseView* editor = Hold(kit.editors.Special(c.option));
    auto* box = editor->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    editor->SetSpecParam(1, true);
    EXPECT_TRUE(box->isChecked());
    box->click();
    editor->SetSpecParam(2, true);
    EXPECT_FALSE(box->isChecked());
    box->click();
    editor->SetSpecParam(0, false);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(calls, (Calls{std::string(c.key) + "=0", std::string(c.key) + "=1"}));
  }
}

// --- Without a parent --------------------------------------------------------------------

TEST_F(FunctionEditorsTest, AnEditorWithoutAParentReportsNothingAndOpensNothing) {
  UIDPIMenuXml menu;
  menu.SetWithDic(PlistDict{{"Menu", PlistValue(PlistArray{PlistValue("DPI-400")})}});
  kit.editors.SetDPIMenu(&menu);
  FunctionEditorViews& e = kit.editors;
  // Held once, then let go: the editors must forget the view.
  for (FunctionEditor which : {FunctionEditor::Click, FunctionEditor::OpenItem, FunctionEditor::LaunchURL,
                               FunctionEditor::SmartSearch, FunctionEditor::KeyStroke,
                               FunctionEditor::HardwareKeyStroke, FunctionEditor::DPI}) {
    e.Editor(which)->SetParent(&kit.view);
    e.Editor(which)->SetParent(nullptr);
    // The editors are loaded as enabled on purpose. Clicking a disabled button does nothing in Qt,
    // so the silence checked below would prove nothing.
    e.Editor(which)->SetParam("", "", true);
  }
  for (SpecialOption which : {SpecialOption::TurboScroll, SpecialOption::QuickScroll, SpecialOption::FlyingScroll})
    e.Special(which)->SetSpecParam(0, true);

  e.Click()->m_btShift->click();
  e.OpenItem()->m_btSet->click();
  e.LaunchURL()->m_tfEditURL->setText("x");
  e.LaunchURL()->m_btSet->click();
  e.SmartSearch()->m_btSet->click();
  Press(e.KeyStroke()->m_tfKeyIn, Qt::Key_Q, Qt::NoModifier, kEvdevQ);
  e.KeyStroke()->m_btSet->click();
  e.HardwareKeyStroke()->m_btSet->click();
  e.DPI()->m_btDPICheck1->click();
  for (SpecialOption which : {SpecialOption::TurboScroll, SpecialOption::QuickScroll, SpecialOption::FlyingScroll})
    e.Special(which)->findChild<QCheckBox*>()->click();

  EXPECT_EQ(kit.chooser.asked, 0);
  EXPECT_FALSE(e.SmartSearch()->m_wnSmartSearch->isVisible());
  EXPECT_FALSE(e.HardwareKeyStroke()->m_wnHardwareKeyStroke->isVisible());
  // The typed "x" must not reach the label either, since without a view nothing was stored.
  EXPECT_EQ(e.LaunchURL()->m_tfShowURL->text(), "");
  EXPECT_TRUE(calls.empty());
}

TEST_F(FunctionEditorsTest, AnEditorOutlivesNoViewItReportsTo) {
  auto view = std::make_unique<RecordingView>();
  kit.editors.Click()->SetParent(view.get());
  // The view dies while the editor is still attached, with no SetParent(nullptr) beforehand. The
  // link has to be cut by the view's destruction itself.
  view.reset();
  kit.editors.Click()->m_btShift->click();  // must not reach the deleted view
  SUCCEED();
}

// --- The set of editors ------------------------------------------------------------------

TEST_F(FunctionEditorsTest, OneEditorPerFunctionAndNoneForNone) {
  // The lookup by enum and the named accessors must hand out the same object, or a setting loaded
  // through one would be missing in the other. None yields null, so callers of Editor have to
  // check for it.
  FunctionEditorViews& e = kit.editors;
  EXPECT_EQ(e.Editor(FunctionEditor::None), nullptr);
  EXPECT_EQ(e.Editor(FunctionEditor::Click), e.Click());
  EXPECT_EQ(e.Editor(FunctionEditor::OpenItem), e.OpenItem());
  EXPECT_EQ(e.Editor(FunctionEditor::LaunchURL), e.LaunchURL());
  EXPECT_EQ(e.Editor(FunctionEditor::SmartSearch), e.SmartSearch());
  EXPECT_EQ(e.Editor(FunctionEditor::KeyStroke), e.KeyStroke());
  EXPECT_EQ(e.Editor(FunctionEditor::HardwareKeyStroke), e.HardwareKeyStroke());
  EXPECT_EQ(e.Editor(FunctionEditor::DPI), e.DPI());
  EXPECT_NE(e.Special(SpecialOption::TurboScroll), e.Special(SpecialOption::QuickScroll));
  EXPECT_NE(e.Special(SpecialOption::QuickScroll), e.Special(SpecialOption::FlyingScroll));
}

TEST(FunctionEditorViews, EditorsDieWithTheirContainerOrWithTheSet) {
  EnsureWidgetsApp();
  FakeKeyboardLayout layout;
  FakeItemChooser chooser;
  auto editors = std::make_unique<FunctionEditorViews>(layout, chooser);
  auto container = std::make_unique<QWidget>();
  // This is Qt's setParent, which hands over ownership, not SetParent, which names the view to
  // report to. The container now deletes the two editors, and the set must notice: its lookups
  // return null afterwards, while LaunchURL, which was not handed over, stays alive.
  editors->Click()->setParent(container.get());
  editors->OpenItem()->setParent(container.get());
  container.reset();
  EXPECT_EQ(editors->Editor(FunctionEditor::Click), nullptr);
  EXPECT_EQ(editors->Editor(FunctionEditor::OpenItem), nullptr);
  EXPECT_NE(editors->Editor(FunctionEditor::LaunchURL), nullptr);
  // The rest are deleted once; the sanitizer reports a second deletion.
  editors.reset();
}

// --- Captions ----------------------------------------------------------------------------

TEST_F(FunctionEditorsTest, CaptionsFollowTheLanguage) {
  struct Case {
    const char* language;
    const char* openItem;
    const char* normal;
    const char* showPanel;
  } cases[] = {
      {"en", "Open item:", "Normal", "Show Search Engine panel"},
      {"fr", "Ouvrir l'élément :", "Normal", "Afficher le panneau des moteurs de recherche"},
      {"de", "Objekt öffnen:", "Normal", "Suchmaschinen-Fenster anzeigen"},
  };
  // The same editors are relabelled on every pass, so a caption set only at creation would still
  // be English in the French pass. "Normal" reads alike in the three languages and cannot show
  // this; the other two captions can.
  for (const Case& c : cases) {
    ShippedLanguage language(c.language);
    kit.editors.SetLanguage(language.language);
    EXPECT_EQ(kit.editors.OpenItem()->m_tfOpenItem->text(), QString::fromUtf8(c.openItem)) << c.language;
    EXPECT_EQ(kit.editors.HardwareKeyStroke()->m_wnHardwareKeyStroke->keyModeRows_[2]->text(),
              QString::fromUtf8(c.normal));
    EXPECT_EQ(kit.editors.SmartSearch()->m_btWinSearchPanel->text(), QString::fromUtf8(c.showPanel));
    EXPECT_FALSE(kit.editors.SmartSearch()->m_tvAbout->isHidden());
    EXPECT_FALSE(kit.editors.HardwareKeyStroke()->m_wnHardwareKeyStroke->m_Info->text().isEmpty());
  }
}

TEST(FunctionEditorCaptions, EveryEditorKeyInEveryLanguage) {
  const char* keys[] = {
      "FUNP_V_OPENITEM_OPENITEM",      "FUNP_V_LAUNCHURL_LAUNCHURL",    "FUNP_V_SMARTSEARCH_SEARCHLANG",
      "FUNP_V_SMARTSEARCH_SEARCHTOOL", "FUNP_V_SMARTSEARCH_LOCAL",      "FUNP_V_SMARTSEARCH_INTERNET",
      "FUNP_V_SMARTSEARCH_SHOWPANEL",  "FUNP_V_SMARTSEARCH_ABOUT_TEXT", "FUNP_V_KEYSTROKE_KEYSTROKE",
      "FUNP_V_H_KEYSTROKE_KEYSTROKE",  "FUNP_V_H_KEYSTROKE_MODE",       "FUNP_V_H_KEYSTROKE_TIME_INTERVAL",
      "FUNP_V_H_KEYSTROKE_MIN",        "FUNP_V_H_KEYSTROKE_SEC",        "FUNP_V_H_KEYSTROKE_MSEC",
      "FUNP_V_H_KEYSTROKE_INFO",       "FUNP_V_H_KEYSTROKE_M_TOGGLE",   "FUNP_V_H_KEYSTROKE_M_CONTINUE",
      "FUNP_V_H_KEYSTROKE_M_NORMAL",   "FUNP_V_CLICK_CONTROL",          "FUNP_V_CLICK_COMMAND",
      "FUNP_V_CLICK_OPTION",           "FUNP_V_CLICK_SHIFT",            "FUNP_V_DPI_RESOLUTION",
      "SPEC_NM_TURBO_SCROLL",      "SPEC_NM_QUICK_SCROLL",      "SPEC_NM_FLYING_SCROLL",
      "FUNP_V_KEYSTROKE_PRESS_KEY",
      "VIEW_BASE_SET",                 "VIEW_BASE_OK",                  "VIEW_BASE_CANCEL",
  };
  for (const char* id : {"en", "fr", "de"}) {
    ShippedLanguage language(id);
    // The empty default makes a missing key come back as "", so one comparison catches both an
    // absent key and a blank translation.
    for (const char* key : keys) EXPECT_NE(language.language.GetString(key, ""), "") << id << " lacks " << key;
  }
}

// The widgets Tab reaches from the first one, in order, until the chain comes back.
std::vector<QWidget*> TabChain(QWidget* first) {
  // Qt's focus chain is a ring that also holds widgets Tab would skip, so those that refuse Tab
  // focus, are disabled, hidden or in another window are filtered out. The first widget is added
  // without these checks. isHidden is used because the sheets are examined without being opened.
  std::vector<QWidget*> chain{first};
  for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden() && w->window() == first->window())
      chain.push_back(w);
  }
  return chain;
}

TEST(FunctionEditorKeyboard, SheetsAreTraversedTopToBottomWithCancelBeforeOk) {
  EditorKit kit;
  FcSmartSearchView* search = kit.editors.SmartSearch();
  // Russian is needed here: the expected list takes in every tool row, and under another language
  // the two Russian rows would be withdrawn and drop out of the chain.
  search->SetParam("Russian,Google,False", "", true);
  std::vector<QWidget*> expected{search->m_pbWinLanguage};
  expected.insert(expected.end(), search->winToolRows_.begin(), search->winToolRows_.end());
  expected.insert(expected.end(), {search->m_btWinSearchPanel, search->m_btCancel, search->m_btWinOk});
  EXPECT_EQ(TabChain(search->m_pbWinLanguage), expected);

  // The sheet is walked from the key field through the three modes and the sliders for minutes,
  // seconds and milliseconds to the buttons. A control added to the sheet joins the chain too, so
  // its place must be chosen and this list extended.
  HardwareKeyStrokeWindow* sheet = kit.editors.HardwareKeyStroke()->m_wnHardwareKeyStroke;
  EXPECT_EQ(TabChain(sheet->m_tfWinKeystrokeValue),
            (std::vector<QWidget*>{sheet->m_tfWinKeystrokeValue, sheet->keyModeRows_[0], sheet->keyModeRows_[1],
                                   sheet->keyModeRows_[2], sheet->m_slWinMin, sheet->m_slWinSec, sheet->m_slWinMSec,
                                   sheet->m_btWinCancel, sheet->m_btWinOk}));
}

}  // namespace
