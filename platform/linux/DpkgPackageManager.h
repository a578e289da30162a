#pragma once

#include <string>

#include "PackageManager.h"

// dpkg: a package's files are listed in <admin>/info/<package>.list; removal runs dpkg.
class DpkgPackageManager : public PackageManager {
 public:
  explicit DpkgPackageManager(std::string adminFolder = "/var/lib/dpkg") : adminFolder_(std::move(adminFolder)) {}
  bool Owns(const std::string& package, const std::string& path) const override;
  bool Remove(const std::string& package) override;

 private:
  std::string adminFolder_;
};
