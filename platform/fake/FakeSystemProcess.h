#pragma once

#include <string>
#include <vector>

#include "SystemProcess.h"

// Records every request sent to the system process.
class FakeSystemProcess : public SystemProcess {
 public:
  int Send(const std::string& eventId) override {
    sent_.push_back(eventId);
    return result_;
  }
  void SetResult(int result) { result_ = result; }
  const std::vector<std::string>& Sent() const { return sent_; }

 private:
  int result_ = 0;
  std::vector<std::string> sent_;
};
