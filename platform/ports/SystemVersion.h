#pragma once

// Which login-item service the system has.
class SystemVersion {
 public:
  virtual ~SystemVersion() = default;
  // systemd's user manager runs every user's session units.
  virtual bool HasSystemdUserManager() const = 0;
};
