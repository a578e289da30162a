#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

// Generous: the programs run under the sanitizers on a busy machine.
inline constexpr int kTimeoutMs = 60000;

// One application for the whole test program, with widgets for the tests that hold a settings
// tab: offscreen without changing the environment the child programs inherit. Made on first
// use and destroyed after the last test.
class E2eApp : public ::testing::Environment {
 public:
  static QCoreApplication* Get() {
    static E2eApp* environment = static_cast<E2eApp*>(::testing::AddGlobalTestEnvironment(new E2eApp));
    if (!environment->app_) environment->app_ = new QApplication(argc_, argv_);
    return environment->app_;
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  static inline char arg0_[] = "e2e_tests";
  static inline char arg1_[] = "-platform";
  static inline char arg2_[] = "offscreen";
  static inline char* argv_[] = {arg0_, arg1_, arg2_, nullptr};
  static inline int argc_ = 3;
  QApplication* app_ = nullptr;
};

inline QCoreApplication* EnsureApp() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return existing;
  return E2eApp::Get();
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
