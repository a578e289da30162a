#pragma once

#include <cstdint>
#include <vector>

#include "DictRecordList.h"
#include "SoftButtonBarPositionXml.h"

// "SoftButtonBarPosition" of the board: the soft-button bars, in order.
class SoftButtonBarArrayXml : public DictRecordList<SoftButtonBarPositionXml> {
 public:
  int32_t SoftButtonCount() const { return Count(); }
  // nullptr when the position is not below the count.
  SoftButtonBarPositionXml* GetSoftButtonBarXmlAtIndex(int32_t position) { return At(position); }
  const SoftButtonBarPositionXml* GetSoftButtonBarXmlAtIndex(int32_t position) const { return At(position); }
  const std::vector<SoftButtonBarPositionXml>& GetSoftButtonBarArray() const { return Records(); }
};
