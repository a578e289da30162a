#include "DesktopEntryIndex.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::string_view kSuffix = ".desktop";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

struct EntryKeys {
  std::string startupWMClass;
  std::string name;
  std::string icon;
  bool hidden = false;
  bool listed = true;  // an application the user may be shown
};

// The keys of the main group that matter here; other groups (actions) are skipped.
EntryKeys ReadEntryKeys(const std::filesystem::path& path) {
  EntryKeys keys;
  std::ifstream in(path);
  std::string line;
  bool mainGroup = false;
  while (std::getline(in, line)) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    if (text.front() == '[') {
      mainGroup = text == "[Desktop Entry]";
      continue;
    }
    if (!mainGroup) continue;
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(text.substr(0, equals));
    const std::string_view value = Trim(text.substr(equals + 1));
    if (key == "StartupWMClass") keys.startupWMClass = std::string(value);
    if (key == "Hidden") keys.hidden = value == "true";
    if (key == "Name") keys.name = std::string(value);
    if (key == "Icon") keys.icon = std::string(value);
    if (key == "NoDisplay" && value == "true") keys.listed = false;
    if (key == "Type" && value != "Application") keys.listed = false;
  }
  return keys;
}

}  // namespace

void DesktopEntryIndex::Add(const std::string& id, const std::string& startupWMClass, bool hidden) {
  if (id.empty() || !hiddenById_.emplace(id, hidden).second) return;
  if (!hidden && !startupWMClass.empty()) idByWMClass_.emplace(startupWMClass, id);
}

void DesktopEntryIndex::AddDataDir(const std::string& dataDir) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(dataDir) / "applications";
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return;
  // Sorted, so that two entries claiming one class give the same answer on every start.
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() == kSuffix && it->is_regular_file(ec)) files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::string id = path.lexically_relative(root).generic_string();
    id.resize(id.size() - kSuffix.size());
    std::replace(id.begin(), id.end(), '/', '-');
    const EntryKeys keys = ReadEntryKeys(path);
    const bool first = !id.empty() && !hiddenById_.contains(id);
    Add(id, keys.startupWMClass, keys.hidden);
    if (first && !keys.hidden && keys.listed) {
      nameById_.emplace(id, keys.name.empty() ? id : keys.name);
      if (!keys.icon.empty()) iconById_.emplace(id, keys.icon);
    }
  }
}

std::vector<std::string> DesktopEntryIndex::DataDirsFromEnvironment() {
  std::vector<std::string> dirs;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome && *dataHome)
    dirs.emplace_back(dataHome);
  else if (home && *home)
    dirs.push_back(std::string(home) + "/.local/share");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string_view list = (dataDirs && *dataDirs) ? dataDirs : "/usr/local/share/:/usr/share/";
  while (!list.empty()) {
    const size_t colon = list.find(':');
    const std::string_view dir = list.substr(0, colon);
    if (!dir.empty()) dirs.emplace_back(dir);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return dirs;
}

DesktopEntryIndex DesktopEntryIndex::FromEnvironment() {
  DesktopEntryIndex index;
  for (const std::string& dir : DataDirsFromEnvironment()) index.AddDataDir(dir);
  return index;
}

const std::string* DesktopEntryIndex::FindById(const std::string& id) const {
  const auto it = hiddenById_.find(id);
  return it != hiddenById_.end() && !it->second ? &it->first : nullptr;
}

std::string DesktopEntryIndex::Identify(std::string_view gtkApplicationId, const WmClass& wmClass) const {
  if (!gtkApplicationId.empty()) return std::string(gtkApplicationId);
  for (const std::string* name : {&wmClass.className, &wmClass.instance}) {
    if (name->empty()) continue;
    const auto it = idByWMClass_.find(*name);
    if (it != idByWMClass_.end()) return it->second;
  }
  for (const std::string& candidate :
       {wmClass.className, Lower(wmClass.className), wmClass.instance, Lower(wmClass.instance)}) {
    if (candidate.empty()) continue;
    if (const std::string* id = FindById(candidate)) return *id;
  }
  if (!wmClass.className.empty()) return wmClass.className;
  if (!wmClass.instance.empty()) return wmClass.instance;
  return " ";
}

std::string DesktopEntryIndex::IdentifyAppId(std::string_view appId) const {
  if (appId.size() > kSuffix.size() && appId.ends_with(kSuffix)) appId.remove_suffix(kSuffix.size());
  const std::string name(appId);
  if (const std::string* id = FindById(name)) return *id;
  return Identify({}, WmClass{name, name});
}

std::vector<DesktopEntryIndex::Application> DesktopEntryIndex::Applications() const {
  std::vector<Application> applications;
  applications.reserve(nameById_.size());
  for (const auto& [id, name] : nameById_) {
    const auto icon = iconById_.find(id);
    applications.push_back({id, name, icon == iconById_.end() ? std::string() : icon->second});
  }
  return applications;
}
