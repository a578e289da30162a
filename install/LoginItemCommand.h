#pragma once

#include <string>
#include <vector>

// The command line of both login-item tools: "--AddItem" or "--RemoveItem" (compared
// exactly) followed by program paths; anything else does nothing.
struct LoginItemCommand {
  enum class Action { None, Add, Remove };
  Action action = Action::None;
  std::vector<std::string> paths;

  static LoginItemCommand Parse(const std::vector<std::string>& arguments);  // without argv[0]
};
