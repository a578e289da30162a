#include "NumberedFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

NumberedFiles::NumberedFiles(std::string folder, std::string prefix, std::string suffix)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), suffix_(std::move(suffix)) {}

bool NumberedFiles::IsOurs(const std::string& name) const {
  return name.size() > prefix_.size() + suffix_.size() && name.rfind(prefix_, 0) == 0 &&
         name.compare(name.size() - suffix_.size(), suffix_.size(), suffix_) == 0 &&
         name.find('/') == std::string::npos;
}

std::vector<std::string> NumberedFiles::Names() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    std::string name = entry.path().filename().string();
    if (IsOurs(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

unsigned long long NumberedFiles::Serial(const std::string& name) const {
  std::string digits = name.substr(prefix_.size(), name.size() - prefix_.size() - suffix_.size());
  if (digits.empty() || digits.size() > 18 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoull(digits);
}

std::string NumberedFiles::NextName() const {
  std::vector<std::string> names = Names();
  std::string serial = std::to_string(names.empty() ? 1 : Serial(names.back()) + 1);
  if (serial.size() < 6) serial.insert(0, 6 - serial.size(), '0');
  return prefix_ + serial + suffix_;
}
