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
  // After Current answered false: whether that is the desktop's own answer (no window has
  // the focus, or the desktop that tells is gone) rather than a lookup that failed and may
  // succeed on the next try. With no application in front the global profile applies.
  virtual bool NoneInFront() const { return false; }
};
