#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SystemProcess.h"

// Records every request sent to the system process.
class FakeSystemProcess : public SystemProcess {
 public:
  int Send(const std::string& eventId) override {
    sent_.push_back(eventId);
    if (observer_) observer_(eventId);
    return result_;
  }
  void SetResult(int result) { result_ = result; }
  const std::vector<std::string>& Sent() const { return sent_; }

 public:
  void SetObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }

 private:
  std::function<void(const std::string&)> observer_;
  int result_ = 0;
  std::vector<std::string> sent_;
};
