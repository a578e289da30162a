#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "ModulateMask.h"
#include "MyRect.h"
#include "PlistValue.h"
#include "RegionXml.h"

// The geometry of the edge strips a board offers, and which of them it offers.
class ModulateRegionXml {
 public:
  void SetWithDic(const PlistDict& dic);
  // Writes only the sides the offered mask names; other side entries stay as read.
  void ReloadData();
  const PlistDict& GetDic();
  ::ModulateMask& GetModulateMaskXml() { return m_ModulateMask; }
  RegionXml& GetLeftRegionXml() { return m_LeftSide; }
  RegionXml& GetRightRegionXml() { return m_RightSide; }
  RegionXml& GetTopRegionXml() { return m_TopSide; }
  RegionXml& GetBottomRegionXml() { return m_BottomSide; }
  int32_t ModulateMask() const { return m_ModulateMask.ModulateMaskValue(); }
  CGRectF GetLeftSideRect() const { return m_LeftSide.GetRegionRect(); }
  CGRectF GetRightSideRect() const { return m_RightSide.GetRegionRect(); }
  CGRectF GetTopSideRect() const { return m_TopSide.GetRegionRect(); }
  CGRectF GetBottomSideRect() const { return m_BottomSide.GetRegionRect(); }

 private:
  // The side keys of the document with their regions, in the order left, right, top, bottom.
  std::array<std::pair<const char*, RegionXml*>, 4> Sides();

  PlistDict m_Dic;
  ::ModulateMask m_ModulateMask;
  RegionXml m_LeftSide;
  RegionXml m_RightSide;
  RegionXml m_TopSide;
  RegionXml m_BottomSide;
};
