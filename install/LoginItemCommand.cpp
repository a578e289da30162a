#include "LoginItemCommand.h"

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
