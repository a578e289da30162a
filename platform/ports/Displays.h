#pragma once

#include <functional>
#include <vector>

#include "MyRect.h"

// Active displays in global coordinates (origin top-left of the main display, y down),
// main display first.
class Displays {
 public:
  virtual ~Displays() = default;
  virtual std::vector<CGRectF> ActiveDisplays() const = 0;
  virtual void OnChange(std::function<void()> handler) = 0;
};
