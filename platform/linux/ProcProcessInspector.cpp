#include "ProcProcessInspector.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

std::string ProcProcessInspector::ExecutableOf(uint32_t pid) {
  if (pid == 0) return {};
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  return ec ? std::string() : exe.string();
}

uint32_t ProcProcessInspector::OwnUserId() { return static_cast<uint32_t>(getuid()); }
