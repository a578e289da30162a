#pragma once

#include "ProcessInspector.h"

// Processes as /proc shows them.
class ProcProcessInspector : public ProcessInspector {
 public:
  std::string ExecutableOf(uint32_t pid) override;
  uint32_t OwnUserId() override;
};
