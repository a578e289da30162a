#pragma once

#include "Clock.h"
#include "ResolutionView.h"

// Shows a mouse resolution for one second; a new value restarts the second.
class ShowDPIPanel {
 public:
  // Both must outlive the panel.
  ShowDPIPanel(Clock& clock, ResolutionView& view) : clock_(clock), m_ShowDPIText(view) {}
  ~ShowDPIPanel();  // dealloc
  ShowDPIPanel(const ShowDPIPanel&) = delete;
  ShowDPIPanel& operator=(const ShowDPIPanel&) = delete;

  void ShowDPI(int value);

  void StartShowDPITimer();
  void StopShowDPITimer();
  void ShowDPITimerFunction();

  static constexpr double kShowSeconds = 1.0;

 private:
  Clock& clock_;
  ResolutionView& m_ShowDPIText;
  Clock::TimerId m_TimerShowDPI = 0;
  int value_ = 0;
};
