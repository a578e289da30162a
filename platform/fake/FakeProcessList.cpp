#include "FakeProcessList.h"

ProcessList::ProcessId FakeProcessList::Add(std::string name, bool backgroundOnly) {
  processes_.push_back({std::move(name), backgroundOnly});
  return processes_.size();
}

bool FakeProcessList::FrontProcess(ProcessId& process) {
  calls_.push_back({Op::FrontProcess, kNoProcess});
  if (front_ == kNoProcess) return false;
  process = front_;
  return true;
}

bool FakeProcessList::NextProcess(ProcessId& process) {
  calls_.push_back({Op::NextProcess, process});
  if (process >= processes_.size()) return false;
  ++process;
  return true;
}

bool FakeProcessList::ProcessInformation(ProcessId process, ProcessInfo& info) {
  calls_.push_back({Op::ProcessInformation, process});
  if (process == kNoProcess || process > processes_.size() || failing_.count(process)) return false;
  info = processes_[process - 1];
  return true;
}

bool FakeProcessList::SetFrontProcess(ProcessId process) {
  calls_.push_back({Op::SetFrontProcess, process});
  if (observer_ && process >= 1 && process <= processes_.size()) observer_(processes_[process - 1].name);
  if (process == kNoProcess || process > processes_.size()) return false;
  front_ = process;
  return true;
}

std::vector<ProcessList::ProcessId> FakeProcessList::BroughtToFront() const {
  std::vector<ProcessId> ids;
  for (const Call& c : calls_)
    if (c.op == Op::SetFrontProcess) ids.push_back(c.process);
  return ids;
}

size_t FakeProcessList::InformationReads() const {
  size_t n = 0;
  for (const Call& c : calls_) n += c.op == Op::ProcessInformation;
  return n;
}
