#include "DpkgPackageManager.h"

#include <fstream>

#include "ChildProcess.h"

bool DpkgPackageManager::Owns(const std::string& package, const std::string& path) const {
  if (package.empty() || package.find('/') != std::string::npos) return false;
  std::ifstream in(adminFolder_ + "/info/" + package + ".list");
  for (std::string line; std::getline(in, line);)
    if (line == path) return true;
  return false;
}

bool DpkgPackageManager::Remove(const std::string& package) {
  return ChildProcess::Run("dpkg", {"--remove", package}) == 0;
}
