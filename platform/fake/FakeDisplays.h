#pragma once

#include <functional>
#include <vector>

#include "Displays.h"

class FakeDisplays : public Displays {
 public:
  FakeDisplays() : displays_{CGRectF{0, 0, 1920, 1080}} {}
  std::vector<CGRectF> ActiveDisplays() const override { return displays_; }
  void OnChange(std::function<void()> handler) override { handlers_.push_back(std::move(handler)); }
  // Replaces the layout without telling anyone (set-up before start).
  void SetDisplays(std::vector<CGRectF> displays) { displays_ = std::move(displays); }
  // Replaces the layout and announces the change.
  void ChangeDisplays(std::vector<CGRectF> displays) {
    displays_ = std::move(displays);
    for (auto& h : handlers_) h();
  }

 private:
  std::vector<CGRectF> displays_;
  std::vector<std::function<void()>> handlers_;
};
