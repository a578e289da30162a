#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

// One widgets application for the whole test program, on the offscreen platform unless the
// environment names another. Made on first use and destroyed after the last test.
class WidgetsTestApp : public ::testing::Environment {
 public:
  static QApplication* Get() {
    static WidgetsTestApp* environment =
        static_cast<WidgetsTestApp*>(::testing::AddGlobalTestEnvironment(new WidgetsTestApp));
    if (!environment->app_) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
      environment->app_ = new QApplication(argc_, argv_);
    }
    return environment->app_;
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  static inline char arg0_[] = "actionhost_qt_tests";
  static inline char* argv_[] = {arg0_, nullptr};
  static inline int argc_ = 1;
  QApplication* app_ = nullptr;
};

inline QApplication* EnsureWidgetsApp() { return WidgetsTestApp::Get(); }
