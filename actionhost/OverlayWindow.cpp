/*
 * Shows a text and fades it out with a repeating timer; each new text restarts the countdown at
 * full opacity.
 */
#include "OverlayWindow.h"

OverlayWindow::OverlayWindow(Clock& clock, FunctionTextView& view) : clock_(clock), m_ColorView(view) {
  m_ColorView.SetAlpha(1.0f);
  m_ColorView.Hide();
}

OverlayWindow::~OverlayWindow() { StopShowSTRTimer(); }

void OverlayWindow::ShowStr(const std::string& text) {
  m_ColorView.SetStr(text);
  StartShowSTRTimer();
}

void OverlayWindow::setStrInfo(const RGBAColor& color, int size) {
  m_ColorView.SetStrColor(color);
  m_ColorView.SetStrSize(size);
}

void OverlayWindow::StartShowSTRTimer() {
  // Ends any earlier countdown, whose ticks would otherwise shorten the new one.
  StopShowSTRTimer();
  m_ColorView.SetAlpha(1.0f);
  m_ColorView.OrderFront();
  m_TimerCount = m_MaxTimerCount;
  m_fadeTimer = clock_.StartTimer(kTickSeconds, true, [this] { ShowSTRTimerFunction(); });
}

void OverlayWindow::StopShowSTRTimer() {
  if (m_fadeTimer != 0) {
    clock_.StopTimer(m_fadeTimer);
    m_fadeTimer = 0;
  }
  m_ColorView.Hide();
}

void OverlayWindow::ShowSTRTimerFunction() {
  --m_TimerCount;
  if (m_TimerCount < 1) {
    StopShowSTRTimer();
  } else if (m_TimerCount <= 9) {
    // The last ticks fade the text: a count of 9 gives 0.9, a count of 1 gives 0.1, and 0 hides
    // it.
    m_ColorView.SetAlpha(static_cast<float>(m_TimerCount) / 10.0f);
  }
}
