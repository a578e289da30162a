#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LoginItemPreferences.h"

// The login window's login items for every user or for the current user, and the tool
// that adds and removes the suite's programs there.
class AutoStarter {
 public:
  enum class User { Current, Any };
  // allowedPrograms: where given (a run through pkexec), the only programs the tool accepts.
  AutoStarter(LoginItemPreferences& anyUser, LoginItemPreferences& currentUser,
              std::optional<std::vector<std::string>> allowedPrograms = std::nullopt);

  int GetCountOfLoginItems(User user) const;
  // 1: the item's path; 2: its last path component; 3: "true" or "false" from Hide.
  std::optional<std::string> ReturnLoginItemPropertyAtIndex(User user, int property, int index) const;
  int AddLoginItemWithPropertiesToUser(User user, const std::string& path, bool hide);
  int RemoveLoginItemAtIndex(User user, int index);
  // Removes the first item whose path is exactly this one.
  int RemoveLoginItemWithPropertiesToUser(User user, const std::string& path);

  // The tool's command line, without argv[0]. The exit status is 0, or 1 when a path was
  // refused or not added (Errors() says why).
  int Run(const std::vector<std::string>& arguments);
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  LoginItemPreferences& Store(User user) const { return user == User::Any ? anyUser_ : currentUser_; }

  LoginItemPreferences& anyUser_;
  LoginItemPreferences& currentUser_;
  std::optional<std::vector<std::string>> allowed_;
  std::vector<std::string> errors_;
};
