#include "FcHardwareKeyStrokeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "Caption.h"
#include "FunctionParam.h"
#include "HardwareKeyStrokeWindow.h"
#include "KeyStrokeName.h"
#include "QtCaption.h"

namespace settings {

namespace {

struct ModeCaption {
  const char* key;
  const char* fallback;
};

// Indexed by the mode number: 0 is Toggle, 1 is Continue and 2 is Normal, so the order of the rows
// must follow the stored values.
constexpr ModeCaption kModeCaptions[] = {
    {"FUNP_V_H_KEYSTROKE_M_TOGGLE", "Toggle"},
    {"FUNP_V_H_KEYSTROKE_M_CONTINUE", "Continue"},
    {"FUNP_V_H_KEYSTROKE_M_NORMAL", "Normal"},
};
constexpr int kLastMode = 3;

}  // namespace

FcHardwareKeyStrokeView::FcHardwareKeyStrokeView(const KeyboardLayout& layout, QWidget* parent)
    : FcBaseView(parent),
      m_tfKeystrokeStr(new QLabel(this)),
      m_tfKeyModeStr(new QLabel(this)),
      m_tfKeystrokeValue(new QLabel(this)),
      m_tfKeyModeValue(new QLabel(this)),
      m_tfMinValue(new QLabel(this)),
      m_tfSecValue(new QLabel(this)),
      m_tfMSecValue(new QLabel(this)),
      timeStr_(new QLabel(this)),
      m_btSet(new QPushButton(this)),
      m_wnHardwareKeyStroke(new HardwareKeyStrokeWindow(layout, this)),
      layout_(layout) {
  auto* times = new QHBoxLayout;
  times->setSpacing(2);
  for (QLabel* value : {m_tfMinValue, m_tfSecValue, m_tfMSecValue}) {
    value->setText(HardwareKeyStrokeWindow::TimeText(0));
    times->addWidget(value);
    // A colon follows the first two values but not the last, as in a:b:c.
    if (value != m_tfMSecValue) times->addWidget(new QLabel(QStringLiteral(":"), this));
  }
  times->addStretch(1);
  m_tfKeystrokeStr->setBuddy(m_btSet);
  auto* layoutGrid = new QGridLayout(this);
  layoutGrid->addWidget(m_tfKeystrokeStr, 0, 0);
  layoutGrid->addWidget(m_tfKeystrokeValue, 0, 1);
  layoutGrid->addWidget(m_tfKeyModeStr, 1, 0);
  layoutGrid->addWidget(m_tfKeyModeValue, 1, 1);
  layoutGrid->addWidget(timeStr_, 2, 0);
  layoutGrid->addLayout(times, 2, 1);
  layoutGrid->addWidget(m_btSet, 0, 2);
  layoutGrid->setColumnStretch(1, 1);
  layoutGrid->setRowStretch(3, 1);
  connect(m_btSet, &QPushButton::clicked, this, [this] { OnSetButton(); });
  // An accepted answer, a cancel and CancelSheet all arrive here and are told apart by the result.
  connect(m_wnHardwareKeyStroke, &QDialog::finished, this, [this](int result) { HardwareKeyStrokeDidEnd(result); });
  SetLanguage(nullptr);
}

void FcHardwareKeyStrokeView::SetParent(BaseView* parent) {
  // The sheet is closed while the old parent is still set. Its result of 0 makes
  // HardwareKeyStrokeDidEnd return early, so neither view receives a change. Setting the same
  // parent again leaves an open sheet alone.
  if (parent != m_Parent) CancelSheet();
  m_Parent = parent;
}

void FcHardwareKeyStrokeView::SetLanguage(const LanguageXml* language) {
  m_Language = language;
  SetCaption(m_tfKeystrokeStr, CaptionOf(language, "FUNP_V_H_KEYSTROKE_KEYSTROKE", "Keystroke:"));
  SetCaption(m_tfKeyModeStr, CaptionOf(language, "FUNP_V_H_KEYSTROKE_MODE", "Mode:"));
  SetCaption(m_btSet, CaptionOf(language, "VIEW_BASE_SET", "Set"));
  SetCaption(timeStr_, CaptionOf(language, "FUNP_V_H_KEYSTROKE_TIME_INTERVAL", "Time Interval:"));
  m_wnHardwareKeyStroke->SetLanguage(language);
  // The mode name is looked up in m_Language, so it has to be drawn again after the language
  // changes.
  ResetUI();
}

void FcHardwareKeyStrokeView::SetParam(const std::string& param1, const std::string&, bool enable) {
  m_btSet->setEnabled(enable);
  // A key code of -1 stands for no key. These defaults remain when the parameter is empty or
  // cannot be parsed.
  FunctionParam::HardwareKeyStroke value{-1, 0, 0, 0, 0, 0};
  if (!param1.empty()) {
    if (auto parsed = FunctionParam::ParseHardwareKeyStroke(param1)) value = *parsed;
  }
  // The sheet always starts from this button's values, never from another button's.
  if (value.mode < 0 || value.mode > kLastMode) value.mode = 0;
  m_keyCode = value.keyCode;
  m_modifierFlag = value.modifierFlags;
  m_dataMode = value.mode;
  // Negative times are raised to 0, so a stored -5 is shown as 0 and the sheet starts from 0 as
  // well.
  m_dataMin = std::max(0, value.minutes);
  m_dataSec = std::max(0, value.seconds);
  m_dataMSec = std::max(0, value.tenths);
  // The sheet receives the corrected members and not the parsed values, so it agrees with the
  // labels.
  m_wnHardwareKeyStroke->SetModifyFlagKeyCode(m_modifierFlag, m_keyCode);
  m_wnHardwareKeyStroke->SetDataMode(m_dataMode);
  m_wnHardwareKeyStroke->SetDataMin(m_dataMin);
  m_wnHardwareKeyStroke->SetDataSec(m_dataSec);
  m_wnHardwareKeyStroke->SetDataMSec(m_dataMSec);
  ResetUI();
}

void FcHardwareKeyStrokeView::ResetUI() {
  m_tfMinValue->setText(HardwareKeyStrokeWindow::TimeText(m_dataMin));
  m_tfSecValue->setText(HardwareKeyStrokeWindow::TimeText(m_dataSec));
  m_tfMSecValue->setText(HardwareKeyStrokeWindow::TimeText(m_dataMSec));
  m_tfKeystrokeValue->setText(
      QString::fromStdString(KeyStrokeName(static_cast<uint32_t>(m_modifierFlag), m_keyCode, layout_)));
  QString mode;
  if (m_dataMode >= 0 && m_dataMode < static_cast<int>(std::size(kModeCaptions)))
    mode = QString::fromStdString(
        CaptionOf(m_Language, kModeCaptions[m_dataMode].key, kModeCaptions[m_dataMode].fallback));
  m_tfKeyModeValue->setText(mode);
}

void FcHardwareKeyStrokeView::OnSetButton() {
  if (!m_Parent) return;
  // open() returns at once; the answer comes later through the finished signal.
  m_wnHardwareKeyStroke->open();
}

void FcHardwareKeyStrokeView::HardwareKeyStrokeDidEnd(int returnCode) {
  // The parent is checked again because the view may have been deleted while the sheet was open.
  // In that case the members and labels keep their old values too.
  if (returnCode != 1 || !m_Parent) return;
  const HardwareKeyStrokeWindow& sheet = *m_wnHardwareKeyStroke;
  m_keyCode = sheet.GetKeyCode();
  m_modifierFlag = sheet.GetModifyFlag();
  m_dataMode = sheet.GetDataMode();
  m_dataMin = sheet.GetDataMin();
  m_dataSec = sheet.GetDataSec();
  m_dataMSec = sheet.GetDataMSec();
  ResetUI();
  m_Parent->FunctionParamChange(
      "Mouse", "HardwareKeyStroke",
      FunctionParam::HardwareKeyStrokeParam({m_keyCode, m_modifierFlag, m_dataMode, m_dataMin, m_dataSec, m_dataMSec}),
      "");
}

void FcHardwareKeyStrokeView::CancelSheet() {
  // A sheet that is not showing is left alone, since done() would emit finished even then.
  if (m_wnHardwareKeyStroke->isVisible()) m_wnHardwareKeyStroke->done(0);
}

}  // namespace settings
