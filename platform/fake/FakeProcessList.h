#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ProcessList.h"

// A process list in a fixed order; process ids are positions counted from 1. Records every
// call, and SetFrontProcess changes the front process.
class FakeProcessList : public ProcessList {
 public:
  enum class Op { FrontProcess, NextProcess, ProcessInformation, SetFrontProcess };
  struct Call {
    Op op;
    ProcessId process;  // the argument (NextProcess: the process stepped from)
    bool operator==(const Call&) const = default;
  };

  ProcessId Add(std::string name, bool backgroundOnly = false);
  void SetFront(ProcessId process) { front_ = process; }  // kNoProcess: none can be determined
  void FailInformationFor(ProcessId process) { failing_.insert(process); }

  bool FrontProcess(ProcessId& process) override;
  bool NextProcess(ProcessId& process) override;
  bool ProcessInformation(ProcessId process, ProcessInfo& info) override;
  bool SetFrontProcess(ProcessId process) override;

  ProcessId Front() const { return front_; }
  // Called with the name of every process brought to the front.
  void SetObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<ProcessId> BroughtToFront() const;
  size_t InformationReads() const;

 private:
  std::vector<ProcessInfo> processes_;
  std::set<ProcessId> failing_;
  ProcessId front_ = kNoProcess;
  std::vector<Call> calls_;
  std::function<void(const std::string&)> observer_;
};
