#pragma once

#include <cstdint>

#include "DictRecordList.h"
#include "ScrollTypeXml.h"

// "ScrollTypeArray" of the board: every scroll control, in order.
class ScrollTypeArrayXml : public DictRecordList<ScrollTypeXml> {
 public:
  int32_t GetScrollTypeCount() const { return Count(); }
  // nullptr when the position is not below the count.
  ScrollTypeXml* GetScrollTypeAtIndex(int32_t position) { return At(position); }
  const ScrollTypeXml* GetScrollTypeAtIndex(int32_t position) const { return At(position); }
};
