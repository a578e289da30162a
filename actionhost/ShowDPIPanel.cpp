#include "ShowDPIPanel.h"

#include <string>

ShowDPIPanel::~ShowDPIPanel() { StopShowDPITimer(); }

void ShowDPIPanel::ShowDPI(int value) {
  StopShowDPITimer();
  value_ = value;
  StartShowDPITimer();
}

void ShowDPIPanel::StartShowDPITimer() {
  m_ShowDPIText.Show(std::to_string(value_));
  m_TimerShowDPI = clock_.StartTimer(kShowSeconds, false, [this] { ShowDPITimerFunction(); });
}

void ShowDPIPanel::StopShowDPITimer() {
  if (m_TimerShowDPI == 0) return;
  m_ShowDPIText.Hide();
  clock_.StopTimer(m_TimerShowDPI);
  m_TimerShowDPI = 0;
}

void ShowDPIPanel::ShowDPITimerFunction() {
  // The one-shot timer is spent: forget it, so that no later stop reaches a dead timer.
  m_TimerShowDPI = 0;
  m_ShowDPIText.Hide();
}
