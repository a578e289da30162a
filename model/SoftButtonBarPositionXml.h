#pragma once

#include <cstdint>

#include "PlistValue.h"
#include "RegionXml.h"

// One soft-button bar: a rectangle of the tablet surface that acts as a soft button.
class SoftButtonBarPositionXml {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetDic();

  RegionXml& GetRegionXml() { return m_Region; }
  const RegionXml& GetRegionXml() const { return m_Region; }
  int32_t GetSoftButtonIndex() const { return m_SoftButtonIndex; }
  void SetSoftButtonIndex(int32_t index) { m_SoftButtonIndex = index; }
  // Edges included.
  bool InRegion(float x, float y) const {
    const CGRectF r = m_Region.GetRegionRect();
    return r.x <= x && x <= r.x + r.width && r.y <= y && y <= r.y + r.height;
  }

 private:
  PlistDict m_Dic;
  RegionXml m_Region;
  int32_t m_SoftButtonIndex = 0;
};
