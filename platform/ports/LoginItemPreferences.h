#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One login item as the login window keeps it; a key the entry lacks is empty.
struct LoginItemRecord {
  std::optional<std::string> path;
  std::optional<bool> hide;
  bool operator==(const LoginItemRecord&) const = default;
};

// The login window's list of login items for one user, in list order.
class LoginItemPreferences {
 public:
  virtual ~LoginItemPreferences() = default;
  virtual std::vector<LoginItemRecord> Items() const = 0;  // no list: empty
  virtual bool Append(const LoginItemRecord& item) = 0;     // yes once written
  virtual bool RemoveAt(size_t index) = 0;                  // yes once written
};
