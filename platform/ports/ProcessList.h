#pragma once

#include <string>
#include <vector>

// Running processes by name, and bringing one to the front.
class ProcessList {
 public:
  virtual ~ProcessList() = default;
  virtual std::vector<std::string> Names() = 0;
  virtual bool BringToFront(const std::string& name) = 0;
};
