#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "MyRect.h"
#include "PlistValue.h"
#include "RegionXml.h"

// The screen side of a mapping: "AreaFull", "AreaPart" (the region) or "AreaMonitor".
class ScreenMappingXml {
 public:
  void SetWithDic(const PlistDict& dic);
  // No mode (nullopt) keeps the current one.
  void SetAreaMode(const std::optional<std::string>& mode);
  void SetMonitorIndex(int32_t index) { m_MonitorIndex = index; }
  void SetRegion(float left, float right, float top, float bottom) { m_RegionXml.SetRegion(left, right, top, bottom); }
  const std::string& GetAreaMode() const { return m_AreaMode; }
  int32_t GetMonitorIndex() const { return m_MonitorIndex; }
  CGRectF GetRegionRect() const { return m_RegionXml.GetRegionRect(); }
  RegionXml& GetRegionXml() { return m_RegionXml; }
  void ReloadData();
  const PlistDict& GetScreenMappingDic();

 private:
  PlistDict m_ScreenMappingDic;
  RegionXml m_RegionXml;
  std::string m_AreaMode;
  int32_t m_MonitorIndex = 0;
};
