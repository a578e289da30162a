#pragma once

#include <string>
#include <vector>

// Runs a program found on PATH with its own argument list (no shell between) and waits
// for it.
class ChildProcess {
 public:
  // The exit status, or -1 when the program could not be started or did not exit.
  static int Run(const std::string& program, const std::vector<std::string>& arguments);
};
