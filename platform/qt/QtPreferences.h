#pragma once

#include "Preferences.h"

// The system locale's interface languages as short codes ("en", "fr"), most preferred first,
// without repeats. Chinese keeps its script ("zh-Hans", "zh-Hant"), since the written forms
// differ. The C locale states no preference.
class QtPreferences : public Preferences {
 public:
  std::vector<std::string> PreferredLanguages() const override;
  // The mapping itself, for a given list of language tags such as "en-Latn-US".
  static std::vector<std::string> ShortCodes(const std::vector<std::string>& tags);
};
