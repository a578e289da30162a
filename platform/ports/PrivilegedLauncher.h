#pragma once

#include <string>
#include <vector>

// Starts a program with administrator rights and goes on without waiting for it.
class PrivilegedLauncher {
 public:
  virtual ~PrivilegedLauncher() = default;
  virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};
