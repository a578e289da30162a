#include "XdgAutostartPreferences.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "SettingsFile.h"

#ifndef SUITE_PACKAGE_NAME
#error "SUITE_PACKAGE_NAME must name the suite"
#endif

XdgAutostartPreferences::XdgAutostartPreferences(std::string folder)
    : files_(std::move(folder), SUITE_PACKAGE_NAME "-login-item-", ".desktop") {}

std::vector<LoginItemRecord> XdgAutostartPreferences::Items() const {
  std::vector<LoginItemRecord> items;
  for (const std::string& name : files_.Names()) {
    std::ifstream in(files_.PathOf(name));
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
  std::string text = "[Desktop Entry]\nType=Application\n";
  std::string program = item.path ? std::filesystem::path(*item.path).filename().string() : std::string("login item");
  text += "Name=" + program + "\n";
  if (item.path) text += "Exec=" + exec + "\n";
  if (item.hide) text += std::string(kHideKey) + "=" + (*item.hide ? "true" : "false") + "\n";
  text += "NoDisplay=true\n";
  std::error_code ec;
  std::filesystem::create_directories(files_.Folder(), ec);
  return SettingsFile::Write(files_.PathOf(files_.NextName()), text);
}

bool XdgAutostartPreferences::RemoveAt(size_t index) {
  std::vector<std::string> names = files_.Names();
  if (index >= names.size()) return false;
  std::error_code ec;
  return std::filesystem::remove(files_.PathOf(names[index]), ec);
}

std::string XdgAutostartPreferences::QuoteExec(const std::string& path) {
  if (path.empty() || path[0] != '/') return {};
  // A tab is written with the value's escape; other control characters have no safe form.
  for (char c : path)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return {};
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
    } else if (c == '\t') {
      out += "\\t";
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
