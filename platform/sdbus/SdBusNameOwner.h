#pragma once

#include <functional>
#include <string>

#include "SdBusHandles.h"

// Who owns a well-known bus name (its unique name, empty while nobody does), kept current
// from the bus daemon's own signals. sd-bus cannot match a well-known sender by itself, so
// callers compare a message's sender with Owner().
class SdBusNameOwner {
 public:
  using Changed = std::function<void(const std::string& newOwner)>;

  SdBusNameOwner() = default;
  SdBusNameOwner(const SdBusNameOwner&) = delete;
  SdBusNameOwner& operator=(const SdBusNameOwner&) = delete;

  // Follows the changes, then asks for the owner, waiting for the bus each time, so no change
  // is missed; changed runs on the loop for every later change. False when the bus refuses.
  bool Follow(sd_bus* bus, const std::string& name, Changed changed = {});
  // Why the last Follow failed (a negative errno), 0 when it did not.
  int Error() const { return error_; }
  const std::string& Owner() const { return owner_; }
  bool Owns(const char* sender) const { return sender && !owner_.empty() && owner_ == sender; }

 private:
  static int OnChanged(sd_bus_message* message, void* userdata, sd_bus_error* error);

  std::string name_;
  std::string owner_;
  SdBusSlot match_;
  Changed changed_;
  int error_ = 0;
};
