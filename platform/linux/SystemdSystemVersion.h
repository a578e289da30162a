#pragma once

#include <string>

#include "SystemVersion.h"

// systemd runs the system (and so every user's user manager) when its run folder exists,
// the test sd_booted makes.
class SystemdSystemVersion : public SystemVersion {
 public:
  explicit SystemdSystemVersion(std::string runFolder = "/run/systemd/system") : runFolder_(std::move(runFolder)) {}
  bool HasSystemdUserManager() const override;

 private:
  std::string runFolder_;
};
