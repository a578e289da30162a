#pragma once

#include <string>

#include "Clock.h"
#include "FunctionTextView.h"

// The fading on-screen function text: each showing stays fully visible for about one
// second, fades out over the next and is gone two seconds after it began. A new text
// restarts the cycle at full visibility.
class OverlayWindow {
 public:
  // Both must outlive the overlay. The box starts hidden.
  OverlayWindow(Clock& clock, FunctionTextView& view);
  ~OverlayWindow();
  OverlayWindow(const OverlayWindow&) = delete;
  OverlayWindow& operator=(const OverlayWindow&) = delete;

  void ShowStr(const std::string& text);
  void setStrInfo(const RGBAColor& color, int size);

  void StartShowSTRTimer();
  void StopShowSTRTimer();
  void ShowSTRTimerFunction();

  bool IsShowing() const { return m_fadeTimer != 0; }

  static constexpr double kTickSeconds = 0.1;

 private:
  Clock& clock_;
  FunctionTextView& m_ColorView;
  Clock::TimerId m_fadeTimer = 0;
  int m_TimerCount = 0;
  int m_MaxTimerCount = 20;
};
