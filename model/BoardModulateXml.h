#pragma once

#include <cstdint>

#include "ModulateMask.h"
#include "ModulateRegionXml.h"
#include "MyRect.h"
#include "PlistValue.h"

// Board modulation: the strips the user switched on (its own mask) and the strips'
// geometry with the strips the board offers (the region's mask).
class BoardModulateXml {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetDic();
  ModulateRegionXml& GetModulateRegion() { return m_ModulateRegion; }
  ModulateMask& GetModulateMaskXml() { return m_ModulatMask; }
  int32_t GetModulateMask() const { return m_ModulatMask.ModulateMaskValue(); }
  int32_t GetModulateRegionMask() const { return m_ModulateRegion.ModulateMask(); }
  // Sets the switched-on strips only; the offered ones stay.
  void SetModulateMask(int32_t mask) { m_ModulatMask.SetModulateMask(mask); }
  CGRectF GetLeftSideRect() const { return m_ModulateRegion.GetLeftSideRect(); }
  CGRectF GetRightSideRect() const { return m_ModulateRegion.GetRightSideRect(); }
  CGRectF GetTopSideRect() const { return m_ModulateRegion.GetTopSideRect(); }
  CGRectF GetBottomSideRect() const { return m_ModulateRegion.GetBottomSideRect(); }

 private:
  PlistDict m_Dic;
  ModulateRegionXml m_ModulateRegion;
  ModulateMask m_ModulatMask;
};
