#pragma once

#include "SystemVersion.h"

class FakeSystemVersion : public SystemVersion {
 public:
  explicit FakeSystemVersion(bool systemd = true) : systemd_(systemd) {}
  bool HasSystemdUserManager() const override { return systemd_; }
  void Set(bool systemd) { systemd_ = systemd; }

 private:
  bool systemd_;
};
