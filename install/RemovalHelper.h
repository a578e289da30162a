#pragma once

#include <string>
#include <vector>

#include "InstalledFiles.h"
#include "PackageManager.h"

// Removes what the installation put there and nothing else: the package through the
// package manager when the suite was installed as one, otherwise the files its install
// manifest lists below the installation prefix. Per-user settings are never touched.
class RemovalHelper {
 public:
  // Far above any real manifest (a few hundred lines).
  static constexpr size_t kMaxManifestBytes = 4 * 1024 * 1024;

  // prefix: the installation prefix, whose files `files` reaches; suite: the folder name
  // under share/ and libexec/.
  RemovalHelper(PackageManager& packages, InstalledFiles& files, std::string package, std::string prefix,
                std::string suite);

  // self: the helper's own installed file. Answers the paths refused (outside the prefix).
  std::vector<std::string> Run(const std::string& self);
  std::string ManifestPath() const;  // <prefix>/share/<suite>/install_manifest.txt
  // A path that names a file strictly below the prefix, with no ".." that leaves it.
  bool IsBelowPrefix(const std::string& path) const;

 private:
  std::vector<std::string> RemoveListedFiles();

  PackageManager& packages_;
  InstalledFiles& files_;
  std::string package_;
  std::string prefix_;
  std::string suite_;
};
