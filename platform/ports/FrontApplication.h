#pragma once

#include <cstdint>
#include <string>

// The application in front: its identifier and four-character creator code.
class FrontApplication {
 public:
  virtual ~FrontApplication() = default;
  // False when the front application cannot be identified. The identifier is the bundle
  // identifier, " " for an application that is not a bundle, and empty for a bundle
  // without one.
  virtual bool Current(std::string& identifier, uint32_t& creator) = 0;
};
