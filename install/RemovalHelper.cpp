#include "RemovalHelper.h"

#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

RemovalHelper::RemovalHelper(PackageManager& packages, InstalledFiles& files, std::string package, std::string prefix,
                             std::string suite)
    : packages_(packages),
      files_(files),
      package_(std::move(package)),
      prefix_(fs::path(prefix).lexically_normal().string()),
      suite_(std::move(suite)) {
  while (prefix_.size() > 1 && prefix_.back() == '/') prefix_.pop_back();
}

std::string RemovalHelper::ManifestPath() const { return prefix_ + "/share/" + suite_ + "/install_manifest.txt"; }

bool RemovalHelper::IsBelowPrefix(const std::string& path) const {
  fs::path p(path);
  if (!p.is_absolute() || prefix_.empty() || prefix_ == "/") return false;
  // "..", "." and doubled slashes are refused rather than worked out.
  if (p.lexically_normal().string() != path) return false;
  if (path.rfind(prefix_ + "/", 0) != 0 || path.size() <= prefix_.size() + 1) return false;
  // A folder inside the prefix that is a link to elsewhere leads outside too. (The removal
  // itself never follows one, whatever changes after this look.)
  std::error_code parentError, rootError;
  fs::path parent = fs::weakly_canonical(p.parent_path(), parentError);
  fs::path root = fs::weakly_canonical(prefix_, rootError);
  if (parentError || rootError) return false;
  std::string parentText = parent.string() + "/";
  return parentText.rfind(root.string() + "/", 0) == 0;
}

std::vector<std::string> RemovalHelper::Run(const std::string& self) {
  if (packages_.Owns(package_, self)) {
    packages_.Remove(package_);
    return {};
  }
  return RemoveListedFiles();
}

std::vector<std::string> RemovalHelper::RemoveListedFiles() {
  std::vector<std::string> refused;
  const std::string share = "share/" + suite_;
  const std::string manifest = share + "/install_manifest.txt";
  // A FIFO, a device or a link in the manifest's place is not read.
  std::optional<std::string> text = files_.Read(manifest, kMaxManifestBytes);
  if (!text) return refused;
  std::istringstream in(*text);
  for (std::string path; std::getline(in, path);) {
    if (path.empty()) continue;
    if (!IsBelowPrefix(path)) {
      refused.push_back(path);
      continue;
    }
    files_.Remove(path.substr(prefix_.size() + 1));
  }
  files_.Remove(manifest);
  files_.RemoveEmptyFolders(share);
  files_.RemoveEmptyFolders("libexec/" + suite_);
  return refused;
}
