#include "XdgAutostartPreferences.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "AtomicFile.h"

#ifndef SUITE_PACKAGE_NAME
#error "SUITE_PACKAGE_NAME must name the suite"
#endif

namespace {
constexpr const char* kPrefix = SUITE_PACKAGE_NAME "-login-item-";
constexpr const char* kSuffix = ".desktop";

bool IsOurs(const std::string& name) {
  return name.rfind(kPrefix, 0) == 0 && name.size() > std::char_traits<char>::length(kPrefix) + 8 &&
         name.compare(name.size() - 8, 8, kSuffix) == 0;
}

// Number of an entry's file name: the digits between prefix and suffix.
unsigned long long Serial(const std::string& name) {
  std::string digits = name.substr(std::char_traits<char>::length(kPrefix));
  digits.resize(digits.size() - 8);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return digits.size() > 18 ? 0 : std::stoull(digits);
}
}  // namespace

XdgAutostartPreferences::XdgAutostartPreferences(std::string folder) : folder_(std::move(folder)) {}

std::vector<std::string> XdgAutostartPreferences::EntryFiles() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    std::string name = entry.path().filename().string();
    if (IsOurs(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<LoginItemRecord> XdgAutostartPreferences::Items() const {
  std::vector<LoginItemRecord> items;
  for (const std::string& name : EntryFiles()) {
    std::ifstream in(folder_ + "/" + name);
    LoginItemRecord item;
    bool inMainGroup = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line[0] == '[') {
        inMainGroup = line == "[Desktop Entry]";
        continue;
      }
      if (!inMainGroup) continue;
      auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      if (key == "Exec") {
        std::string program = ExecProgram(value);
        if (!program.empty()) item.path = program;
      } else if (key == kHideKey && (value == "true" || value == "false")) {
        item.hide = value == "true";
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

bool XdgAutostartPreferences::Append(const LoginItemRecord& item) {
  std::string exec = item.path ? QuoteExec(*item.path) : std::string();
  if (item.path && exec.empty()) return false;
  std::vector<std::string> names = EntryFiles();
  unsigned long long next = names.empty() ? 1 : Serial(names.back()) + 1;
  std::string serial = std::to_string(next);
  // Zero-padded so that file-name order is the list order.
  if (serial.size() < 6) serial.insert(0, 6 - serial.size(), '0');
  std::string name = kPrefix + serial + kSuffix;
  std::string text = "[Desktop Entry]\nType=Application\n";
  std::string program = item.path ? std::filesystem::path(*item.path).filename().string() : std::string("login item");
  text += "Name=" + program + "\n";
  if (item.path) text += "Exec=" + exec + "\n";
  if (item.hide) text += std::string(kHideKey) + "=" + (*item.hide ? "true" : "false") + "\n";
  text += "NoDisplay=true\n";
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  return AtomicFile::Write(folder_ + "/" + name, text);
}

bool XdgAutostartPreferences::RemoveAt(size_t index) {
  std::vector<std::string> names = EntryFiles();
  if (index >= names.size()) return false;
  std::error_code ec;
  return std::filesystem::remove(folder_ + "/" + names[index], ec);
}

std::string XdgAutostartPreferences::QuoteExec(const std::string& path) {
  if (path.empty() || path.find_first_of("\n\r") != std::string::npos) return {};
  // Inside double quotes '"', '`', '$' and '\' take a backslash; the value's own escape
  // rule then doubles every backslash, and '%' is written "%%".
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$') {
      out += "\\\\";
      out += c;
    } else if (c == '\\') {
      out += "\\\\\\\\";
    } else if (c == '%') {
      out += "%%";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string XdgAutostartPreferences::ExecProgram(const std::string& exec) {
  // Undo the value's escapes first, then the quoting of the first word.
  std::string value;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) {
      char n = exec[++i];
      value += n == 's' ? ' ' : n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
    } else {
      value += exec[i];
    }
  }
  std::string word;
  size_t i = 0;
  while (i < value.size() && value[i] == ' ') ++i;
  if (i < value.size() && value[i] == '"') {
    for (++i; i < value.size() && value[i] != '"'; ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      word += value[i];
    }
  } else {
    for (; i < value.size() && value[i] != ' '; ++i) word += value[i];
  }
  std::string program;
  for (size_t k = 0; k < word.size(); ++k) {
    if (word[k] == '%' && k + 1 < word.size() && word[k + 1] == '%') ++k;
    program += word[k];
  }
  return program;
}
