#pragma once

#include <string>

#include "FrontApplication.h"

class FakeFrontApplication : public FrontApplication {
 public:
  bool Current(std::string& identifier, uint32_t& creator) override {
    if (!known_) return false;
    identifier = identifier_;
    creator = creator_;
    return true;
  }
  void Set(std::string identifier, uint32_t creator) {
    known_ = true;
    identifier_ = std::move(identifier);
    creator_ = creator;
  }
  void SetNone() { known_ = false; }

 private:
  bool known_ = false;
  std::string identifier_;
  uint32_t creator_ = 0;
};
