#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

// Generous: the programs run under the sanitizers on a busy machine.
inline constexpr int kTimeoutMs = 60000;

inline QCoreApplication* EnsureApp() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return existing;
  static char arg0[] = "e2e_tests";
  static char* argv[] = {arg0, nullptr};
  static int argc = 1;
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return app;
}

// Runs the event loop until done() holds or the safety timeout passes, sleeping while
// nothing happens; answers done().
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kTimeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  QTimer tick;  // wakes the loop to look at the deadline
  tick.start(100);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}
