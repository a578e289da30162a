#include "AutoStarter.h"

#include "LoginItemCommand.h"

AutoStarter::AutoStarter(LoginItemPreferences& anyUser, LoginItemPreferences& currentUser,
                         std::optional<std::vector<std::string>> allowedPrograms)
    : anyUser_(anyUser), currentUser_(currentUser), allowed_(std::move(allowedPrograms)) {}

int AutoStarter::GetCountOfLoginItems(User user) const { return static_cast<int>(Store(user).Items().size()); }

std::optional<std::string> AutoStarter::ReturnLoginItemPropertyAtIndex(User user, int property, int index) const {
  std::vector<LoginItemRecord> items = Store(user).Items();
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return std::nullopt;
  const LoginItemRecord& item = items[static_cast<size_t>(index)];
  switch (property) {
    case 1:
      return item.path;
    case 2: {
      if (!item.path) return std::nullopt;
      auto slash = item.path->rfind('/');
      return slash == std::string::npos ? *item.path : item.path->substr(slash + 1);
    }
    case 3:
      if (!item.hide) return std::nullopt;
      return std::string(*item.hide ? "true" : "false");
    default:
      return std::nullopt;
  }
}

int AutoStarter::AddLoginItemWithPropertiesToUser(User user, const std::string& path, bool hide) {
  return Store(user).Append({path, hide}) ? 1 : 0;
}

int AutoStarter::RemoveLoginItemAtIndex(User user, int index) {
  if (index < 0) return 0;
  return Store(user).RemoveAt(static_cast<size_t>(index)) ? 1 : 0;
}

int AutoStarter::RemoveLoginItemWithPropertiesToUser(User user, const std::string& path) {
  std::vector<LoginItemRecord> items = Store(user).Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].path && *items[i].path == path) return RemoveLoginItemAtIndex(user, static_cast<int>(i));
  return 0;
}

int AutoStarter::Run(const std::vector<std::string>& arguments) {
  errors_.clear();
  LoginItemCommand command = LoginItemCommand::Parse(arguments);
  for (const std::string& path : command.paths) {
    const std::string refusal = LoginItemCommand::Refusal(path, allowed_);
    if (!refusal.empty()) {
      errors_.push_back(refusal);
      continue;
    }
    RemoveLoginItemWithPropertiesToUser(User::Any, path);
    if (command.action == LoginItemCommand::Action::Add && AddLoginItemWithPropertiesToUser(User::Any, path, true) == 0)
      errors_.push_back(path + ": could not be written as a login item");
  }
  return errors_.empty() ? 0 : 1;
}
