#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Workspace.h"

// Records every URL handed over; opens nothing.
class FakeWorkspace : public Workspace {
 public:
  bool OpenURL(const std::string& url) override {
    urls_.push_back(url);
    if (observer_) observer_(url);
    return result_;
  }
  void SetResult(bool result) { result_ = result; }
  const std::vector<std::string>& Opened() const { return urls_; }
  void Clear() { urls_.clear(); }

 public:
  void SetObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }

 private:
  std::function<void(const std::string&)> observer_;
  bool result_ = true;
  std::vector<std::string> urls_;
};
