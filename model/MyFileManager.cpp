#include "MyFileManager.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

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
  std::ifstream in(ExpandTilde(from), std::ios::binary);
  if (!in) return false;
  std::ofstream out(ExpandTilde(to), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << in.rdbuf();
  return static_cast<bool>(out.flush());
}

void MyFileManager::CopyShippedIfMissing(const std::string& userPath, const std::string& shippedPath) {
  if (FileExists(userPath) || !FileExists(shippedPath)) return;
  std::string user = ExpandTilde(userPath);
  size_t slash = user.rfind('/');
  if (slash != std::string::npos && slash > 0) CreateDirectoryRecursive(user.substr(0, slash));
  CopyFile(shippedPath, user);
}
