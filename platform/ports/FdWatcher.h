#pragma once

#include <functional>

// Readiness of file descriptors on the event loop. The callback runs on the loop each
// time the descriptor is readable (level-triggered: it runs again while data is left).
// A callback may unwatch its own descriptor.
class FdWatcher {
 public:
  virtual ~FdWatcher() = default;
  // Replaces any callback already set for fd; false for a negative fd.
  virtual bool Watch(int fd, std::function<void()> onReadable) = 0;
  virtual void Unwatch(int fd) = 0;
};
