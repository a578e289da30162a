#pragma once

#include <string>

// The system's package database.
class PackageManager {
 public:
  virtual ~PackageManager() = default;
  // Whether the installed package lists the file among its own.
  virtual bool Owns(const std::string& package, const std::string& path) const = 0;
  virtual bool Remove(const std::string& package) = 0;  // yes once removed
};
