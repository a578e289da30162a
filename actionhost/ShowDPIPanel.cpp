#include "ShowDPIPanel.h"

#include <string>

ShowDPIPanel::~ShowDPIPanel() { StopShowDPITimer(); }

void ShowDPIPanel::ShowDPI(int value) {
  StopShowDPITimer();
  m_Value = value;
  StartShowDPITimer();
}

void ShowDPIPanel::StartShowDPITimer() {
  m_ShowDPIText.Show(std::to_string(m_Value));
  m_TimerShowDPI = m_Clock.StartTimer(kShowSeconds, false, [this] { ShowDPITimerFunction(); });
}

void ShowDPIPanel::StopShowDPITimer() {
  if (m_TimerShowDPI == 0) return;
  m_ShowDPIText.Hide();
  m_Clock.StopTimer(m_TimerShowDPI);
  m_TimerShowDPI = 0;
}

void ShowDPIPanel::ShowDPITimerFunction() {
  // The one-shot timer is spent: forget it, so that no later stop reaches a dead timer.
  m_TimerShowDPI = 0;
  m_ShowDPIText.Hide();
}
