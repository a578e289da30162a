#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "PlistValue.h"

// Broadcast notifications between the programs: a full name and a dictionary of user
// information. Fire and forget; delivered one at a time on the receiver's event loop.
class Notifications {
 public:
  using ObserverId = uint64_t;
  using Handler = std::function<void(const std::string& name, const PlistDict& userInfo)>;
  virtual ~Notifications() = default;
  virtual void Post(const std::string& name, const PlistDict& userInfo) = 0;
  virtual ObserverId Observe(const std::string& name, Handler handler) = 0;
  virtual void RemoveObserver(ObserverId id) = 0;
};
