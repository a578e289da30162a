#pragma once

#include <map>
#include <memory>

#include "FdWatcher.h"

class QSocketNotifier;

// Descriptor readiness on the Qt event loop of the calling thread.
class QtFdWatcher : public FdWatcher {
 public:
  QtFdWatcher();
  ~QtFdWatcher() override;
  bool Watch(int fd, std::function<void()> onReadable) override;
  void Unwatch(int fd) override;

 private:
  struct NotifierDeleter {
    void operator()(QSocketNotifier* notifier) const;
  };
  std::map<int, std::unique_ptr<QSocketNotifier, NotifierDeleter>> notifiers_;
};
