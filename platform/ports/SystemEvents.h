#pragma once

#include <functional>

// The desktop's "system woke from sleep" signal.
class SystemEvents {
 public:
  virtual ~SystemEvents() = default;
  virtual void OnWake(std::function<void()> handler) = 0;
};
