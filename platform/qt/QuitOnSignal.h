#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

// Turns SIGTERM and SIGINT into a call on the event loop, where quitting is safe.
class QuitOnSignal : public QObject {
 public:
  explicit QuitOnSignal(std::function<void(int)> onSignal);
  ~QuitOnSignal() override;

 private:
  std::function<void(int)> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
