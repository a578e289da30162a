#include "ProgramLocations.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef SUITE_PACKAGE_NAME
#error "SUITE_PACKAGE_NAME must name the suite's folder under share/ and libexec/"
#endif

namespace {
std::filesystem::path Prefix(const std::string& exe) {
  return std::filesystem::absolute(exe).lexically_normal().parent_path().parent_path();
}
}  // namespace

Locations ProgramLocations::Find(const std::string& root) {
  return root.empty() ? ForExecutable(ExecutablePath()) : Locations::UnderRoot(root);
}

Locations ProgramLocations::ForExecutable(const std::string& exe) {
  const char* home = std::getenv("HOME");
  std::string share = ShareFolder(exe);
  return Locations(share, Locations::UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), home ? home : ""), share);
}

std::string ProgramLocations::ShareFolder(const std::string& exe) {
  return (Prefix(exe) / "share" / SUITE_PACKAGE_NAME).string();
}

std::string ProgramLocations::HelperFolder(const std::string& exe) {
  return (Prefix(exe) / "libexec" / SUITE_PACKAGE_NAME).string();
}

std::string ProgramLocations::ExecutablePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::string ProgramLocations::SiblingProgram(const std::string& name) {
  const std::string exe = ExecutablePath();
  return exe.empty() ? std::string() : (std::filesystem::path(exe).parent_path() / name).string();
}
