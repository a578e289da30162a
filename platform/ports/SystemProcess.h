#pragma once

#include <string>

// Requests to the system process: "shut" (shut down), "rest" (restart), "slep" (sleep).
class SystemProcess {
 public:
  virtual ~SystemProcess() = default;
  virtual int Send(const std::string& eventId) = 0;  // 0 on success
};
