#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <vector>

#include "Log.h"
#include "SystemEvents.h"

class QDBusMessage;

// Wake from sleep as logind announces it: PrepareForSleep(false) on the system bus. Without
// a system bus this logs once and never fires.
class QtSystemEvents : public QObject, public SystemEvents {
  Q_OBJECT

 public:
  // Listens on the system bus.
  explicit QtSystemEvents(Log& log);
  // Listens on the given bus for the login manager's signal.
  QtSystemEvents(Log& log, QDBusConnection bus);
  ~QtSystemEvents() override;
  QtSystemEvents(const QtSystemEvents&) = delete;
  QtSystemEvents& operator=(const QtSystemEvents&) = delete;

  void OnWake(std::function<void()> handler) override;

 private slots:
  void OnPrepareForSleep(const QDBusMessage& message);

 private:
  QDBusConnection bus_;
  bool listening_ = false;
  std::vector<std::function<void()>> handlers_;
};
