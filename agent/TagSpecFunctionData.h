#pragma once

#include <cstdint>
#include <string>

// State of the special pen functions (pressure hold, pen/eraser, mode switches).
struct TagSpecFunctionData {
  char bPenChangeEraserMode = 0;
  int32_t PenPointerType = 1;  // 1 pen, 3 eraser
  char bPressureHold = 0;
  int32_t HoldPressure = 0;
  int32_t PressureHoldButtonIndex = 0;
  std::string PressureHoldButtonType;
  char bChangePenMode = 0;
  char bChangeTMouseMode = 0;
};
