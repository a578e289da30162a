#pragma once

#include <string>
#include <vector>

#include "PrivilegedLauncher.h"

// Records every program started, with its arguments.
class FakePrivilegedLauncher : public PrivilegedLauncher {
 public:
  struct Launch {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const Launch&) const = default;
  };
  bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
    started_.push_back({program, arguments});
    return true;
  }
  const std::vector<Launch>& Started() const { return started_; }

 private:
  std::vector<Launch> started_;
};
