// RemovalHelper: removes the installed suite; started as root by the uninstaller.
#include <cstdio>
#include <filesystem>

#include "BeneathInstalledFiles.h"
#include "DpkgPackageManager.h"
#include "ProgramLocations.h"
#include "RemovalHelper.h"

int main() {
  std::string self = ProgramLocations::ExecutablePath();
  if (self.empty()) return 1;
  // <prefix>/libexec/<suite>/RemovalHelper
  std::string prefix = std::filesystem::path(self).parent_path().parent_path().parent_path().string();
  DpkgPackageManager packages;
  BeneathInstalledFiles files(prefix);
  RemovalHelper helper(packages, files, SUITE_PACKAGE_NAME, prefix, SUITE_PACKAGE_NAME);
  for (const std::string& path : helper.Run(self))
    std::fprintf(stderr, "RemovalHelper: left %s: outside %s\n", path.c_str(), prefix.c_str());
  return 0;
}
