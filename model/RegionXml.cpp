/*
 * Holds a rectangle as four edges beside the dictionary it came from; edits change just the edges,
 * and GetRegionDic writes them back, leaving other keys as loaded.
 */
#include "RegionXml.h"

#include "ReadMappingNumber.h"

void RegionXml::SetRegionWithDic(const PlistDict& dic) {
  m_RegionDic = dic;
  ReadMappingNumber(dic, "Left", m_Left);
  ReadMappingNumber(dic, "Right", m_Right);
  ReadMappingNumber(dic, "Top", m_Top);
  ReadMappingNumber(dic, "Bottom", m_Bottom);
}

void RegionXml::SetRegion(float left, float right, float top, float bottom) {
  m_Left = left;
  m_Right = right;
  m_Top = top;
  m_Bottom = bottom;
}

// A rect at (10, 20) sized 100 by 50 becomes left 10, right 110, top 20, bottom 70.
void RegionXml::SetRegionWithRect(CGRectF rect) {
  SetRegion(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height);
}

void RegionXml::ReloadData() {
  m_RegionDic["Left"] = MappingNumberValue(m_Left);
  m_RegionDic["Right"] = MappingNumberValue(m_Right);
  m_RegionDic["Top"] = MappingNumberValue(m_Top);
  m_RegionDic["Bottom"] = MappingNumberValue(m_Bottom);
}

const PlistDict& RegionXml::GetRegionDic() {
  ReloadData();
  return m_RegionDic;
}
