#include "SystemdUserUnits.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "SettingsFile.h"
#include "NumberedFiles.h"

#ifndef SUITE_PACKAGE_NAME
#error "SUITE_PACKAGE_NAME must name the suite"
#endif

namespace {

class UnitList : public SharedLoginItemList {
 public:
  explicit UnitList(std::string folder) : files_(std::move(folder), SUITE_PACKAGE_NAME "-login-item-", ".service") {}

  std::vector<SharedLoginItem> CopySnapshot() const override {
    std::vector<SharedLoginItem> items;
    for (std::string& name : files_.Names()) items.push_back({std::move(name)});
    return items;
  }

  std::optional<std::string> Resolve(const SharedLoginItem& item) const override {
    if (!files_.IsOurs(item.name)) return std::nullopt;
    std::ifstream in(files_.PathOf(item.name));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("ExecStart=", 0) != 0) continue;
      // As stored: the uninstaller removes the programs and their items together.
      std::string program = SystemdUserUnits::ExecStartProgram(line.substr(10));
      if (program.empty()) return std::nullopt;
      return program;
    }
    return std::nullopt;
  }

  bool Remove(const SharedLoginItem& item) override {
    if (!files_.IsOurs(item.name)) return false;
    std::error_code ec;
    std::filesystem::remove(Link(item.name), ec);
    return std::filesystem::remove(files_.PathOf(item.name), ec);
  }

  bool InsertLast(const std::string& path, bool hideOnLaunch) override {
    std::string exec = SystemdUserUnits::QuoteExecStart(path);
    if (exec.empty()) return false;
    std::string name = files_.NextName();
    std::string text = "[Unit]\nDescription=" + std::filesystem::path(path).filename().string() +
                       " at login\nPartOf=graphical-session.target\nAfter=graphical-session.target\n\n"
                       "[Service]\nExecStart=" + exec + "\n" + SystemdUserUnits::kHideKey + "=" +
                       (hideOnLaunch ? "true" : "false") + "\n\n[Install]\nWantedBy=graphical-session.target\n";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(files_.Folder()) / SystemdUserUnits::kWantsFolder, ec);
    if (!SettingsFile::Write(files_.PathOf(name), text)) return false;
    // Enabled as systemctl --global enable would, with a link relative to the folder.
    std::filesystem::create_symlink("../" + name, Link(name), ec);
    if (ec) {
      std::filesystem::remove(files_.PathOf(name), ec);
      return false;
    }
    return true;
  }

 private:
  std::string Link(const std::string& name) const {
    return files_.Folder() + "/" + SystemdUserUnits::kWantsFolder + "/" + name;
  }
  NumberedFiles files_;
};
}  // namespace

SystemdUserUnits::SystemdUserUnits(std::string globalFolder, std::string sessionFolder)
    : globalFolder_(std::move(globalFolder)), sessionFolder_(std::move(sessionFolder)) {}

std::unique_ptr<SharedLoginItemList> SystemdUserUnits::Create(bool global) {
  const std::string& folder = global ? globalFolder_ : sessionFolder_;
  if (folder.empty()) return nullptr;
  return std::make_unique<UnitList>(folder);
}

std::string SystemdUserUnits::QuoteExecStart(const std::string& path) {
  if (path.empty() || path[0] != '/') return {};
  // systemd refuses a program name with control characters, quotes or backslashes (whatever
  // their quoting), so such a path could never run; '$' stays as it is, since the program
  // name is not expanded; '%' is doubled so that no specifier is.
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\') return {};
  std::string out = "\"";
  for (char c : path) {
    if (c == '%') out += c;
    out += c;
  }
  return out + "\"";
}

std::string SystemdUserUnits::ExecStartProgram(const std::string& value) {
  std::string word;
  size_t i = 0;
  while (i < value.size() && value[i] == ' ') ++i;
  bool quoted = i < value.size() && value[i] == '"';
  if (quoted) ++i;
  for (; i < value.size(); ++i) {
    char c = value[i];
    if (quoted ? c == '"' : c == ' ') break;
    if (c == '\\' && i + 1 < value.size()) {
      c = value[++i];
    } else if (c == '%' && i + 1 < value.size() && value[i + 1] == c) {
      ++i;
    }
    word += c;
  }
  return word;
}
