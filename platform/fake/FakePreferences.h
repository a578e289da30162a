#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Preferences.h"

class FakePreferences : public Preferences {
 public:
  FakePreferences() = default;
  explicit FakePreferences(std::vector<std::string> languages) : languages_(std::move(languages)) {}

  std::vector<std::string> PreferredLanguages() const override { return languages_; }
  void SetLanguages(std::vector<std::string> languages) { languages_ = std::move(languages); }

 private:
  std::vector<std::string> languages_;
};
