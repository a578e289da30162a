#pragma once

#include <cstdint>
#include <string>

// The running processes in the order of the system's process list, walked one by one
// from any process, and bringing one of them to the front.
class ProcessList {
 public:
  using ProcessId = uint64_t;
  static constexpr ProcessId kNoProcess = 0;  // NextProcess from here gives the first process

  struct ProcessInfo {
    std::string name;
    bool backgroundOnly = false;  // never has windows or a menu bar
  };

  virtual ~ProcessList() = default;
  virtual bool FrontProcess(ProcessId& process) = 0;
  // Steps to the process after the given one; false at the end of the list.
  virtual bool NextProcess(ProcessId& process) = 0;
  virtual bool ProcessInformation(ProcessId process, ProcessInfo& info) = 0;
  virtual bool SetFrontProcess(ProcessId process) = 0;
};
