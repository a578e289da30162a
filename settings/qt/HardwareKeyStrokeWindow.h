#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "KeepingSlider.h"
#include "KeyboardLayout.h"

class LanguageXml;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace settings {

class KeyCaptureField;

// The sheet of the hardware keystroke: the key, the mode and the time between repeats.
class HardwareKeyStrokeWindow : public QDialog {
 public:
  // The layout names the keys; it must outlive the window.
  explicit HardwareKeyStrokeWindow(const KeyboardLayout& layout, QWidget* parent = nullptr);

  void SetLanguage(const LanguageXml* language);

  void keyDown(uint32_t modifierFlags, int32_t keyCode);
  void SetModifyFlagKeyCode(int32_t modifierFlags, int32_t keyCode);
  // Values outside 0 to 3 are ignored.
  void SetDataMode(int32_t mode);
  // Negative values are ignored; others are stored as the slider takes them.
  void SetDataMin(int32_t value);
  void SetDataSec(int32_t value);
  void SetDataMSec(int32_t value);
  void OnChangeMode();
  void ResetModeUI();
  void OnSlideMin();
  void OnSlideSec();
  void OnSlideMSec();

  // A time value as both the sheet and the view show it: two digits at least.
  static QString TimeText(int value);

  int32_t GetModifyFlag() const { return m_modifierFlag; }
  int32_t GetKeyCode() const { return m_keyCode; }
  int32_t GetDataMode() const { return m_dataMode; }
  int32_t GetDataMin() const { return m_dataMin; }
  int32_t GetDataSec() const { return m_dataSec; }
  int32_t GetDataMSec() const { return m_dataMSec; }

  QLabel* m_tfWinKeystrokeStr;
  KeyCaptureField* m_tfWinKeystrokeValue;
  QLabel* m_tfWinKeyModeStr;
  QButtonGroup* m_mxKeyMode;
  std::array<QRadioButton*, 3> keyModeRows_;
  QGroupBox* m_bxTimeInterval;
  QLabel* m_tfWinMinStr;
  QLabel* m_tfWinSecStr;
  QLabel* m_tfWinMSecStr;
  KeepingSlider* m_slWinMin;
  KeepingSlider* m_slWinSec;
  KeepingSlider* m_slWinMSec;
  QLabel* m_tfWinMinValue;
  QLabel* m_tfWinSecValue;
  QLabel* m_tfWinMSecValue;
  QLabel* m_Info;
  QPushButton* m_btWinOk;
  QPushButton* m_btWinCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetData(KeepingSlider* slider, QLabel* shown, int32_t& stored, int32_t value);
  void OnSlide(QSlider* slider, QLabel* shown, int32_t& stored);

  const KeyboardLayout& layout_;
  int32_t m_modifierFlag = 0;
  int32_t m_keyCode = -1;
  int32_t m_dataMode = 0;
  int32_t m_dataMin = 0;
  int32_t m_dataSec = 0;
  int32_t m_dataMSec = 0;
};

}  // namespace settings
