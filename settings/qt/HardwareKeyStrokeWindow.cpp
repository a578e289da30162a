#include "HardwareKeyStrokeWindow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "Caption.h"
#include "KeyCaptureField.h"
#include "KeyStrokeName.h"
#include "QtCaption.h"

namespace settings {

namespace {

// The one mode that hides the time interval.
constexpr int kNormalMode = 2;
// Highest mode SetDataMode accepts. It lies one past the last radio button, so it can be held as
// data but not picked by the user.
constexpr int kLastMode = 3;

// Slider ranges: up to 59 minutes and 59 seconds, tenths 0 to 9. A stored time outside them
// is kept until the user moves the slider.
constexpr int kMaxMinutes = 59;
constexpr int kMaxSeconds = 59;
constexpr int kMaxTenths = 9;

KeepingSlider* TimeSlider(int maximum, QWidget* parent) {
  auto* slider = new KeepingSlider(0, maximum, parent);
  slider->setTickPosition(QSlider::NoTicks);
  slider->setPageStep(maximum >= 10 ? 10 : 1);
  slider->setMinimumWidth(160);
  return slider;
}

}  // namespace

HardwareKeyStrokeWindow::HardwareKeyStrokeWindow(const KeyboardLayout& layout, QWidget* parent)
    : QDialog(parent),
      m_tfWinKeystrokeStr(new QLabel(this)),
      m_tfWinKeystrokeValue(new KeyCaptureField(this)),
      m_tfWinKeyModeStr(new QLabel(this)),
      m_mxKeyMode(new QButtonGroup(this)),
      m_bxTimeInterval(new QGroupBox(this)),
      m_tfWinMinStr(new QLabel(m_bxTimeInterval)),
      m_tfWinSecStr(new QLabel(m_bxTimeInterval)),
      m_tfWinMSecStr(new QLabel(m_bxTimeInterval)),
      m_slWinMin(TimeSlider(kMaxMinutes, m_bxTimeInterval)),
      m_slWinSec(TimeSlider(kMaxSeconds, m_bxTimeInterval)),
      m_slWinMSec(TimeSlider(kMaxTenths, m_bxTimeInterval)),
      m_tfWinMinValue(new QLabel(m_bxTimeInterval)),
      m_tfWinSecValue(new QLabel(m_bxTimeInterval)),
      m_tfWinMSecValue(new QLabel(m_bxTimeInterval)),
      m_Info(new QLabel(this)),
      m_btWinOk(new QPushButton(this)),
      m_btWinCancel(new QPushButton(this)),
      layout_(layout) {
  setWindowModality(Qt::WindowModal);
  m_tfWinKeystrokeStr->setBuddy(m_tfWinKeystrokeValue);
  m_tfWinKeystrokeValue->setMinimumWidth(160);
  m_tfWinKeystrokeValue->OnCapture([this](const CapturedKeyStroke& key) { keyDown(key.modifierFlags, key.keyCode); });

  auto* top = new QGridLayout;
  top->addWidget(m_tfWinKeystrokeStr, 0, 0);
  top->addWidget(m_tfWinKeystrokeValue, 0, 1);
  top->addWidget(m_tfWinKeyModeStr, 1, 0, Qt::AlignTop);
  auto* modes = new QVBoxLayout;
  for (int row = 0; row < static_cast<int>(keyModeRows_.size()); ++row) {
    keyModeRows_[row] = new QRadioButton(this);
    m_mxKeyMode->addButton(keyModeRows_[row], row);
    modes->addWidget(keyModeRows_[row]);
  }
  top->addLayout(modes, 1, 1);
  top->setColumnStretch(1, 1);

  auto* times = new QGridLayout(m_bxTimeInterval);
  const struct {
    QLabel* caption;
    QSlider* slider;
    QLabel* value;
  } rows[] = {{m_tfWinMinStr, m_slWinMin, m_tfWinMinValue},
              {m_tfWinSecStr, m_slWinSec, m_tfWinSecValue},
              {m_tfWinMSecStr, m_slWinMSec, m_tfWinMSecValue}};
  for (int i = 0; i < 3; ++i) {
    rows[i].caption->setBuddy(rows[i].slider);
    rows[i].value->setText(TimeText(0));
    rows[i].value->setMinimumWidth(rows[i].value->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    times->addWidget(rows[i].caption, i, 0);
    times->addWidget(rows[i].slider, i, 1);
    times->addWidget(rows[i].value, i, 2);
  }
  times->setColumnStretch(1, 1);
  m_Info->setWordWrap(true);
  m_Info->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btWinCancel);
  buttons->addWidget(m_btWinOk);
  m_btWinOk->setDefault(true);
  m_btWinOk->setAutoDefault(false);
  m_btWinCancel->setAutoDefault(false);
  auto* layoutBox = new QVBoxLayout(this);
  layoutBox->addLayout(top);
  layoutBox->addWidget(m_bxTimeInterval);
  layoutBox->addWidget(m_Info);
  layoutBox->addStretch(1);
  layoutBox->addLayout(buttons);

  // Tab goes down the sheet as it reads: key, mode, times, Cancel, OK.
  QWidget* order[] = {m_tfWinKeystrokeValue, keyModeRows_[0], keyModeRows_[1], keyModeRows_[2], m_slWinMin, m_slWinSec,
                      m_slWinMSec,           m_btWinCancel,   m_btWinOk};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  connect(m_mxKeyMode, &QButtonGroup::idClicked, this, [this] { OnChangeMode(); });
  connect(m_slWinMin, &QSlider::valueChanged, this, [this] { OnSlideMin(); });
  connect(m_slWinSec, &QSlider::valueChanged, this, [this] { OnSlideSec(); });
  connect(m_slWinMSec, &QSlider::valueChanged, this, [this] { OnSlideMSec(); });
  connect(m_btWinOk, &QPushButton::clicked, this, [this] { done(1); });
  connect(m_btWinCancel, &QPushButton::clicked, this, [this] { done(0); });

  // awakeFromNib: no key, mode 0, zero times.
  keyModeRows_[0]->setChecked(true);
  ResetModeUI();
  SetLanguage(nullptr);
}

QString HardwareKeyStrokeWindow::TimeText(int value) {
  // Pads to two digits with zeros: 7 becomes "07", 42 stays "42".
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

void HardwareKeyStrokeWindow::SetLanguage(const LanguageXml* language) {
  SetCaption(m_tfWinKeystrokeStr, CaptionOf(language, "FUNP_V_H_KEYSTROKE_KEYSTROKE", "Keystroke:"));
  SetCaption(m_tfWinKeyModeStr, CaptionOf(language, "FUNP_V_H_KEYSTROKE_MODE", "Mode:"));
  m_bxTimeInterval->setTitle(
      QString::fromStdString(CaptionOf(language, "FUNP_V_H_KEYSTROKE_TIME_INTERVAL", "Time Interval:")));
  SetCaption(m_tfWinMinStr, CaptionOf(language, "FUNP_V_H_KEYSTROKE_MIN", "Min"));
  SetCaption(m_tfWinSecStr, CaptionOf(language, "FUNP_V_H_KEYSTROKE_SEC", "Sec"));
  SetCaption(m_tfWinMSecStr, CaptionOf(language, "FUNP_V_H_KEYSTROKE_MSEC", "0.1 Sec"));
  m_tfWinKeystrokeValue->setPlaceholderText(
      QString::fromStdString(CaptionOf(language, "FUNP_V_KEYSTROKE_PRESS_KEY", "Press a keystroke")));
  SetCaption(m_btWinOk, CaptionOf(language, "VIEW_BASE_OK", "Ok"));
  SetCaption(m_btWinCancel, CaptionOf(language, "VIEW_BASE_CANCEL", "Cancel"));
  SetCaption(keyModeRows_[0], CaptionOf(language, "FUNP_V_H_KEYSTROKE_M_TOGGLE", "Toogle"));
  SetCaption(keyModeRows_[1], CaptionOf(language, "FUNP_V_H_KEYSTROKE_M_CONTINUE", "Continue"));
  SetCaption(keyModeRows_[2], CaptionOf(language, "FUNP_V_H_KEYSTROKE_M_NORMAL", "Normal"));
  setWindowTitle(QString::fromStdString(CaptionOf(language, "FUNC_NM_HARDWARE_KEYSTROKE", "HardwareKeyStroke")));
  // Only a language with a hint shows one.
  const std::string info = CaptionOf(language, "FUNP_V_H_KEYSTROKE_INFO", "");
  m_Info->setText(QString::fromStdString(info));
  m_Info->setVisible(!info.empty());
}

void HardwareKeyStrokeWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The key field takes the focus at each showing, so a keystroke can be pressed straight away.
  m_tfWinKeystrokeValue->setFocus();
}

void HardwareKeyStrokeWindow::keyDown(uint32_t modifierFlags, int32_t keyCode) {
  // Only the low 16 bits of the key code are kept, e.g. 0x10024 becomes 0x24. SetModifyFlagKeyCode
  // itself stores what it is given.
  SetModifyFlagKeyCode(static_cast<int32_t>(modifierFlags), keyCode & 0xFFFF);
}

void HardwareKeyStrokeWindow::SetModifyFlagKeyCode(int32_t modifierFlags, int32_t keyCode) {
  m_modifierFlag = modifierFlags;
  m_keyCode = keyCode;
  m_tfWinKeystrokeValue->setText(
      QString::fromStdString(KeyStrokeName(static_cast<uint32_t>(modifierFlags), keyCode, layout_)));
}

void HardwareKeyStrokeWindow::SetDataMode(int32_t mode) {
  // A mode outside 0 to 3 is ignored, and the current mode and its button stay.
  if (mode < 0 || mode > kLastMode) return;
  if (mode < static_cast<int>(keyModeRows_.size())) {
    keyModeRows_[mode]->setChecked(true);
  } else {
    // A mode without a row: no row is selected.
    m_mxKeyMode->setExclusive(false);
    // An exclusive group won't let its checked button be unchecked, so exclusivity is off just for
    // this loop.
    for (QRadioButton* row : keyModeRows_) row->setChecked(false);
    m_mxKeyMode->setExclusive(true);
  }
  m_dataMode = mode;
  ResetModeUI();
}

void HardwareKeyStrokeWindow::OnChangeMode() {
  // checkedId() is -1 when no button is checked, which becomes mode 0.
  m_dataMode = std::max(0, m_mxKeyMode->checkedId());
  ResetModeUI();
}

// Hiding the box leaves the stored times alone, so they reappear when another mode is chosen.
void HardwareKeyStrokeWindow::ResetModeUI() { m_bxTimeInterval->setVisible(m_dataMode != kNormalMode); }

void HardwareKeyStrokeWindow::SetData(KeepingSlider* slider, QLabel* shown, int32_t& stored, int32_t value) {
  if (value < 0) return;
  slider->ShowStored(value);
  stored = value;
  shown->setText(TimeText(stored));
}

void HardwareKeyStrokeWindow::SetDataMin(int32_t value) { SetData(m_slWinMin, m_tfWinMinValue, m_dataMin, value); }
void HardwareKeyStrokeWindow::SetDataSec(int32_t value) { SetData(m_slWinSec, m_tfWinSecValue, m_dataSec, value); }
void HardwareKeyStrokeWindow::SetDataMSec(int32_t value) { SetData(m_slWinMSec, m_tfWinMSecValue, m_dataMSec, value); }

// The user's route into the same field and label as SetData; the slider's range already bounds the
// value.
void HardwareKeyStrokeWindow::OnSlide(QSlider* slider, QLabel* shown, int32_t& stored) {
  stored = slider->value();
  shown->setText(TimeText(stored));
}

void HardwareKeyStrokeWindow::OnSlideMin() { OnSlide(m_slWinMin, m_tfWinMinValue, m_dataMin); }
void HardwareKeyStrokeWindow::OnSlideSec() { OnSlide(m_slWinSec, m_tfWinSecValue, m_dataSec); }
void HardwareKeyStrokeWindow::OnSlideMSec() { OnSlide(m_slWinMSec, m_tfWinMSecValue, m_dataMSec); }

}  // namespace settings
