#include "SystemdSystemVersion.h"

#include <filesystem>
#include <system_error>

bool SystemdSystemVersion::HasSystemdUserManager() const {
  std::error_code ec;
  return std::filesystem::is_directory(runFolder_, ec);
}
