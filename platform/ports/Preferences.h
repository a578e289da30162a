#pragma once

#include <string>
#include <vector>

// The user's preferred languages, most preferred first (such as "en", "fr").
class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual std::vector<std::string> PreferredLanguages() const = 0;
};
