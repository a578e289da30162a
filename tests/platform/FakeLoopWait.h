#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <vector>

#include "FakeFdWatcher.h"

// The fake watcher run on real readiness, as the event loop would run it.

// Waits up to timeoutMs for any descriptor the watcher watches and runs the callbacks of those
// that are readable; whether one ran.
inline bool DeliverReady(FakeFdWatcher& watcher, int timeoutMs) {
  std::vector<pollfd> fds;
  for (int fd : watcher.Fds()) fds.push_back(pollfd{fd, POLLIN, 0});
  if (fds.empty() || ::poll(fds.data(), fds.size(), timeoutMs) <= 0) return false;
  bool ran = false;
  for (const pollfd& p : fds)
    if (p.revents && watcher.Fire(p.fd)) ran = true;
  return ran;
}

// Delivers readiness until done() holds, nothing is ready within the time left or nothing is
// watched; never longer than timeoutMs. Whether done() held.
inline bool PumpUntil(FakeFdWatcher& watcher, const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0 || !DeliverReady(watcher, static_cast<int>(left))) return done();
  }
  return true;
}
