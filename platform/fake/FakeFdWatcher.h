#pragma once

#include <functional>
#include <map>
#include <vector>

#include "FdWatcher.h"

// Remembers the watched descriptors; tests say when one is readable.
class FakeFdWatcher : public FdWatcher {
 public:
  bool Watch(int fd, std::function<void()> onReadable) override {
    if (fd < 0) return false;
    watched_[fd] = std::move(onReadable);
    return true;
  }
  void Unwatch(int fd) override { watched_.erase(fd); }

  bool Watching(int fd) const { return watched_.count(fd) != 0; }
  size_t Count() const { return watched_.size(); }
  std::vector<int> Fds() const {
    std::vector<int> fds;
    for (const auto& [fd, callback] : watched_) fds.push_back(fd);
    return fds;
  }
  // Runs the descriptor's callback once, as the loop would on readiness.
  bool Fire(int fd) {
    auto it = watched_.find(fd);
    if (it == watched_.end()) return false;
    auto callback = it->second;  // the callback may unwatch itself
    callback();
    return true;
  }

 private:
  std::map<int, std::function<void()>> watched_;
};
