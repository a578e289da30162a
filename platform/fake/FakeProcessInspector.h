#pragma once

#include <map>
#include <string>

#include "ProcessInspector.h"

// Processes a test declares; every question is counted.
class FakeProcessInspector : public ProcessInspector {
 public:
  explicit FakeProcessInspector(uint32_t uid = 1000) : uid_(uid) {}
  std::string ExecutableOf(uint32_t pid) override {
    ++lookups_;
    auto it = executables_.find(pid);
    return it == executables_.end() ? std::string() : it->second;
  }
  uint32_t OwnUserId() override { return uid_; }

  void SetExecutable(uint32_t pid, std::string exe) { executables_[pid] = std::move(exe); }
  int Lookups() const { return lookups_; }

 private:
  uint32_t uid_;
  std::map<uint32_t, std::string> executables_;
  int lookups_ = 0;
};
