#pragma once

#include <string>

// Asks for an administrator right, with the user's interaction where needed.
class Authorization {
 public:
  enum class Result { Granted, Refused, Canceled };
  virtual ~Authorization() = default;
  virtual Result CopyRights(const std::string& right) = 0;
};
