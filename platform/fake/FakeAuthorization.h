#pragma once

#include <string>
#include <vector>

#include "Authorization.h"

// Answers every request with a set result and records the rights asked for.
class FakeAuthorization : public Authorization {
 public:
  Result CopyRights(const std::string& right) override {
    asked_.push_back(right);
    return result_;
  }
  void SetResult(Result result) { result_ = result; }
  const std::vector<std::string>& Asked() const { return asked_; }

 private:
  Result result_ = Result::Granted;
  std::vector<std::string> asked_;
};
