#include "LoginItemCommand.h"

#include <algorithm>
#include <sstream>

#include "SettingsFile.h"

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

std::string Shown(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (IsControl(c) || c == '\\') {
      constexpr char kHex[] = "0123456789abcdef";
      const unsigned char u = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

LoginItemCommand LoginItemCommand::Parse(const std::vector<std::string>& arguments) {
  LoginItemCommand command;
  if (arguments.empty()) return command;
  if (arguments[0] == "--AddItem") {
    command.action = Action::Add;
  } else if (arguments[0] == "--RemoveItem") {
    command.action = Action::Remove;
  } else {
    return command;
  }
  command.paths.assign(arguments.begin() + 1, arguments.end());
  return command;
}

std::string LoginItemCommand::Refusal(const std::string& path,
                                      const std::optional<std::vector<std::string>>& allowed) {
  if (path.empty() || path[0] != '/') return Shown(path) + ": not an absolute path";
  if (std::any_of(path.begin(), path.end(), [](char c) { return IsControl(c) && c != '\t'; }))
    return Shown(path) + ": a path with a line break or another control character";
  if (allowed && std::find(allowed->begin(), allowed->end(), path) == allowed->end())
    return Shown(path) + ": not one of the tablet suite's installed programs";
  return {};
}

std::vector<std::string> LoginItemCommand::ReadAllowedPrograms(const std::string& toolPath) {
  std::vector<std::string> programs;
  const size_t slash = toolPath.rfind('/');
  if (slash == std::string::npos) return programs;
  std::optional<std::string> text = SettingsFile::Read(toolPath.substr(0, slash + 1) + kSuiteProgramsFile);
  if (!text) return programs;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '/') programs.push_back(line);
  return programs;
}
