#pragma once

#include <functional>
#include <vector>

#include "SystemEvents.h"

class FakeSystemEvents : public SystemEvents {
 public:
  void OnWake(std::function<void()> handler) override { handlers_.push_back(std::move(handler)); }
  void Wake() {
    for (auto& h : handlers_) h();
  }

 private:
  std::vector<std::function<void()>> handlers_;
};
