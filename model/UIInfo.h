#pragma once

#include <string>

// Company and Project names from a program's "UIInfo.xml"; each missing one takes its default.
class UIInfo {
 public:
  static constexpr const char* kDefaultCompany = "Tavrin";
  static constexpr const char* kDefaultProject = "Borvale";

  void Load(const std::string& path);
  const std::string& Company() const { return company_; }
  const std::string& Project() const { return project_; }

 private:
  std::string company_ = kDefaultCompany;
  std::string project_ = kDefaultProject;
};
