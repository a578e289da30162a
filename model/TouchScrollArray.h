#pragma once

#include <cstdint>
#include <vector>

#include "DictRecordList.h"
#include "TouchScrollXml.h"

// "TouchScroll" of the board: the touch strips and their modes, in order. The lookups by
// button index answer from the first strip with that index.
class TouchScrollArray : public DictRecordList<TouchScrollXml> {
 public:
  int32_t GetTouchScrollCount() const { return Count(); }
  // nullptr when the position is not below the count.
  TouchScrollXml* GetTouchScrollXml(int32_t position) { return At(position); }
  const TouchScrollXml* GetTouchScrollXml(int32_t position) const { return At(position); }
  const std::vector<TouchScrollXml>& GetTouchScrollArray() const { return Records(); }

  // Position of the strip, or -1.
  int32_t GetTouchScrollIndex(int32_t buttonIndex) const;
  // Its current mode, or -1.
  int32_t GetTouchScrollModel(int32_t buttonIndex) const;
  // Its number of modes, or -1.
  int32_t GetTouchScrollProfileNumber(int32_t buttonIndex) const;
};
