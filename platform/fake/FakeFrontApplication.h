#pragma once

#include <string>

#include "FrontApplication.h"

class FakeFrontApplication : public FrontApplication {
 public:
  bool Current(std::string& identifier, uint32_t& creator) override {
    if (state_ != State::Known) return false;
    identifier = identifier_;
    creator = creator_;
    return true;
  }
  bool NoneInFront() const override { return state_ == State::NoneInFront; }
  void Set(std::string identifier, uint32_t creator) {
    state_ = State::Known;
    identifier_ = std::move(identifier);
    creator_ = creator;
  }
  // A lookup that fails.
  void SetNone() { state_ = State::Failing; }
  // The desktop says no application is in front.
  void SetNoneInFront() { state_ = State::NoneInFront; }

 private:
  enum class State { Failing, Known, NoneInFront };
  State state_ = State::Failing;
  std::string identifier_;
  uint32_t creator_ = 0;
};
