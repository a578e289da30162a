#pragma once

#include <cstdint>
#include <string>

// What the system tells about the processes of this session.
class ProcessInspector {
 public:
  virtual ~ProcessInspector() = default;
  // The program file a running process executes; empty when the system will not tell.
  virtual std::string ExecutableOf(uint32_t pid) = 0;
  // The user this program runs as.
  virtual uint32_t OwnUserId() = 0;
};
