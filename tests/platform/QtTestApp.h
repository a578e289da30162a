#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <functional>
#include <string>

// One Qt application for the whole test program: a GUI application on the offscreen platform
// with two screens (OffscreenScreens.json): "A-Main", the primary, right of "B-Left".
// It lives until the program ends.
inline QCoreApplication* EnsureQtApp() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return existing;
  static std::string platform = "offscreen:configfile=" + std::string(SUITE_TEST_DIR) + "/platform/OffscreenScreens.json";
  static char arg0[] = "platform_tests";
  static char arg1[] = "-platform";
  static char* argv[] = {arg0, arg1, platform.data(), nullptr};
  static int argc = 3;
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return app;
}

// Runs the event loop until done() holds or the safety timeout passes; answers done().
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  return done();
}
