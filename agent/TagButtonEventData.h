#pragma once

#include <cstdint>
#include <string_view>

#include "MyDeviceState.h"

// One button event on its way to the dispatcher; built on the caller's stack.
struct TagButtonEventData {
  int Source = 0;  // 1 pen, 2 board, 3 tablet mouse
  int ButtonIndex = 0;
  std::string_view ButtonType;  // a literal or a string that outlives the call
  bool bPress = false;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  MyDeviceState* pDeviceState = nullptr;
};
