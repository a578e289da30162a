#include "QtClock.h"

#include <QThread>
#include <QTimer>

QtClock::QtClock() { elapsed_.start(); }

QtClock::~QtClock() = default;

double QtClock::Now() const { return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9; }

Clock::TimerId QtClock::StartTimer(double intervalSeconds, bool repeats, std::function<void()> callback) {
  TimerId id = next_++;
  auto timer = std::make_unique<QTimer>();
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(!repeats);
  timer->setInterval(static_cast<int>(intervalSeconds * 1000.0));
  QObject::connect(timer.get(), &QTimer::timeout, [this, id, repeats, cb = std::move(callback)] {
    // A one-shot timer is gone once it fired; copy the callback first.
    auto keep = cb;
    if (!repeats) timers_.erase(id);
    keep();
  });
  timer->start();
  timers_[id] = std::move(timer);
  return id;
}

void QtClock::StopTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  // Deleting a QTimer from inside its own timeout is unsafe; let the loop do it.
  it->second.release()->deleteLater();
  timers_.erase(it);
}

void QtClock::Wait(double seconds) { QThread::usleep(static_cast<unsigned long>(seconds * 1e6)); }
