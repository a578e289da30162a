#pragma once

#include <optional>
#include <string>

#include "CGSizeF.h"
#include "MyRect.h"
#include "PlistValue.h"
#include "RegionXml.h"
#include "RelativeDPIXml.h"
#include "SizeXml.h"

// The tablet side of a mapping: area, orientation, full size and relative resolution.
class TabletMappingXml {
 public:
  void SetWithDic(const PlistDict& dic);
  // No mode (nullopt) keeps the current one.
  void SetAreaMode(const std::optional<std::string>& mode);
  void SetDirectionMode(const std::optional<std::string>& mode);
  void SetRegion(float left, float right, float top, float bottom) { m_RegionXml.SetRegion(left, right, top, bottom); }
  void SetSize(float width, float height) { m_SizeXml.SetSize(width, height); }
  void SetRelativeDPI(float x, float y) { m_RelativeDPIXml.SetRelativeDPI(x, y); }
  const std::string& GetAreaMode() const { return m_AreaMode; }
  const std::string& GetDirectionMode() const { return m_DirectionMode; }
  CGRectF GetRegionRect() const { return m_RegionXml.GetRegionRect(); }
  CGSizeF GetSize() const { return m_SizeXml.GetSize(); }
  float GetRelativeDPIX() const { return m_RelativeDPIXml.GetRelativeDPIX(); }
  float GetRelativeDPIY() const { return m_RelativeDPIXml.GetRelativeDPIY(); }
  RegionXml& GetRegionXml() { return m_RegionXml; }
  void ReloadData();
  const PlistDict& GetTabletMappingDic();

 private:
  PlistDict m_TabletMappingDic;
  RegionXml m_RegionXml;
  SizeXml m_SizeXml;
  RelativeDPIXml m_RelativeDPIXml;
  std::string m_AreaMode;
  std::string m_DirectionMode;
};
