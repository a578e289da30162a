#pragma once

#include <optional>
#include <string>
#include <vector>

// The file beside the login-item tools that names the suite's installed programs.
inline constexpr const char* kSuiteProgramsFile = "suite-programs";

// The command line of both login-item tools: "--AddItem" or "--RemoveItem" (compared
// exactly) followed by program paths; anything else does nothing.
struct LoginItemCommand {
  enum class Action { None, Add, Remove };
  Action action = Action::None;
  std::vector<std::string> paths;

  static LoginItemCommand Parse(const std::vector<std::string>& arguments);  // without argv[0]

  // Why a program path is refused, or empty: it must be absolute, hold no line break or other
  // control character but a tab, and, where allowed names programs (a run through pkexec),
  // be one of them. The message shows the path with such characters escaped.
  static std::string Refusal(const std::string& path, const std::optional<std::vector<std::string>>& allowed);
  // The suite's own installed programs, one absolute path a line, from the file the
  // installation writes beside the tool (kSuiteProgramsFile); empty when it cannot be read.
  static std::vector<std::string> ReadAllowedPrograms(const std::string& toolPath);
};
