#include "RemovalHelper.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

RemovalHelper::RemovalHelper(PackageManager& packages, std::string package, std::string prefix, std::string suite)
    : packages_(packages),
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
  // A folder inside the prefix that is a link to elsewhere leads outside too.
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
  std::string manifest = ManifestPath();
  std::ifstream in(manifest);
  if (!in) return refused;
  std::vector<std::string> listed;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) listed.push_back(line);
  in.close();
  std::error_code ec;
  for (const std::string& path : listed) {
    if (!IsBelowPrefix(path)) {
      refused.push_back(path);
      continue;
    }
    if (fs::is_directory(fs::symlink_status(path, ec))) continue;
    fs::remove(path, ec);
  }
  fs::remove(manifest, ec);
  RemoveEmptyFolders(prefix_ + "/share/" + suite_);
  RemoveEmptyFolders(prefix_ + "/libexec/" + suite_);
  return refused;
}

void RemovalHelper::RemoveEmptyFolders(const std::string& top) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(top, ec))) return;
  for (const auto& entry : fs::directory_iterator(top, ec))
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) RemoveEmptyFolders(entry.path().string());
  if (fs::is_empty(top, ec)) fs::remove(top, ec);
}
