#pragma once

#include "PrivilegedLauncher.h"

// Starts a program as root through pkexec, detached: the caller goes on at once and
// never waits for it.
class PkexecLauncher : public PrivilegedLauncher {
 public:
  bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
};
