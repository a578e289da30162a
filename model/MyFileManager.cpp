#include "MyFileManager.h"

#include <cstdlib>
#include <sys/stat.h>

#include "PlistValue.h"

void MyFileManager::CreateDirectoryRecursive(const std::string& path) {
  if (path.empty()) return;
  std::string full = ExpandTilde(path);
  std::string prefix;
  size_t pos = 0;
  if (full[0] == '/') {
    prefix = "/";
    pos = 1;
  }
  while (pos <= full.size()) {
    size_t next = full.find('/', pos);
    if (next == std::string::npos) next = full.size();
    std::string component = full.substr(pos, next - pos);
    if (!component.empty()) {
      if (!prefix.empty() && prefix.back() != '/') prefix += '/';
      prefix += component;
      struct stat st {};
      if (::stat(prefix.c_str(), &st) != 0) ::mkdir(prefix.c_str(), 0755);
    }
    pos = next + 1;
  }
}

std::string MyFileManager::ExpandTilde(const std::string& path) {
  if (path.empty() || path[0] != '~') return path;
  if (path.size() > 1 && path[1] != '/') return path;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + path.substr(1);
}

bool MyFileManager::FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(ExpandTilde(path).c_str(), &st) == 0;
}

bool MyFileManager::CopyFile(const std::string& from, const std::string& to) {
  std::optional<std::string> text = SettingsFile::Read(ExpandTilde(from));
  return text && SettingsFile::Write(ExpandTilde(to), *text);
}

SettingsFile::Status MyFileManager::CopyShippedIfMissing(const std::string& userPath, const std::string& shippedPath,
                                                         const char* rootKey) {
  SettingsFile::Status status;
  const std::string user = ExpandTilde(userPath);
  // A dangling link is left alone: the copy would create a file wherever it points.
  if (user.empty() || SettingsFile::Present(user)) return status;
  const std::string shipped = ExpandTilde(shippedPath);
  std::optional<std::string> text = SettingsFile::Read(shipped, &status);
  if (!text) return status;
  SettingsFile::Problem problem = SettingsFile::Problem::None;
  std::optional<PlistValue> root = PlistValue::FromXml(*text, problem);
  if (!root) return {problem, shipped, 0, {}};
  const PlistValue* doc = rootKey ? root->Find(rootKey) : &*root;
  if (!doc || !doc->IsDict())
    return {SettingsFile::Problem::WrongShape, shipped, 0,
            rootKey ? std::string("no \"") + rootKey + "\" dictionary at the top" : "not a dictionary"};
  const size_t slash = user.rfind('/');
  if (slash != std::string::npos && slash > 0) CreateDirectoryRecursive(user.substr(0, slash));
  SettingsFile::Write(user, *text, &status);
  return status;
}
