#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <map>
#include <memory>

#include "Clock.h"

class QTimer;

// Real time and timers on the Qt event loop of the calling thread.
class QtClock : public Clock {
 public:
  QtClock();
  ~QtClock() override;
  double Now() const override;
  TimerId StartTimer(double intervalSeconds, bool repeats, std::function<void()> callback) override;
  void StopTimer(TimerId id) override;
  void Wait(double seconds) override;

 private:
  QElapsedTimer elapsed_;
  TimerId next_ = 1;
  std::map<TimerId, std::unique_ptr<QTimer>> timers_;
};
