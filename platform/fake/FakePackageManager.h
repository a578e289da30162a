#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PackageManager.h"

// A package database of one package and the files it lists.
class FakePackageManager : public PackageManager {
 public:
  void Install(std::string package, std::set<std::string> files) {
    package_ = std::move(package);
    files_ = std::move(files);
  }
  bool Owns(const std::string& package, const std::string& path) const override {
    return package == package_ && files_.count(path) > 0;
  }
  bool Remove(const std::string& package) override {
    removed_.push_back(package);
    return package == package_;
  }
  const std::vector<std::string>& Removed() const { return removed_; }

 private:
  std::string package_;
  std::set<std::string> files_;
  std::vector<std::string> removed_;
};
