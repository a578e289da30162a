/*
 * Gathers the screen, tablet and board settings of one mapping behind a single class, whose
 * accessors pass each call to the part that owns the value. Setters change only the parts; the
 * kept dictionary catches up when ReloadData runs, which GetMappingDic does before returning it. A
 * reference obtained earlier therefore shows later changes only after the next such call.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "BoardModulateXml.h"
#include "CGSizeF.h"
#include "MyRect.h"
#include "PlistValue.h"
#include "ScreenMappingXml.h"
#include "TabletMappingXml.h"

// "Mapping.xml": how a tablet's surface maps onto the screen. Keeps the dictionary it
// read so that keys it does not know survive a save.
class MappingXml {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  // Not const, because it first writes the parts back into the dictionary. MappingXmlManager names
  // this method as a template argument, so a change of its signature affects that class too.
  const PlistDict& GetMappingDic();

  // Screen side. A nullopt mode keeps the current one.
  void SetScreenAreaMode(const std::optional<std::string>& mode) { m_ScreenXml.SetAreaMode(mode); }
  void SetScreenMonitorIndex(int32_t index) { m_ScreenXml.SetMonitorIndex(index); }
  void SetScreenRegion(float left, float right, float top, float bottom) { m_ScreenXml.SetRegion(left, right, top, bottom); }
  const std::string& GetScreenAreaMode() const { return m_ScreenXml.GetAreaMode(); }
  int32_t GetScreenMonitorIndex() const { return m_ScreenXml.GetMonitorIndex(); }
  CGRectF GetScreenRegionRect() const { return m_ScreenXml.GetRegionRect(); }

  // Tablet side.
  void SetTabletAreaMode(const std::optional<std::string>& mode) { m_TabletXml.SetAreaMode(mode); }
  void SetTabletDirectionMode(const std::optional<std::string>& mode) { m_TabletXml.SetDirectionMode(mode); }
  void SetTabletRegion(float left, float right, float top, float bottom) { m_TabletXml.SetRegion(left, right, top, bottom); }
  void SetTabletSize(float width, float height) { m_TabletXml.SetSize(width, height); }
  const std::string& GetTabletAreaMode() const { return m_TabletXml.GetAreaMode(); }
  const std::string& GetTabletDirectionMode() const { return m_TabletXml.GetDirectionMode(); }
  CGRectF GetTabletRegionRect() const { return m_TabletXml.GetRegionRect(); }
  CGSizeF GetTabletSize() const { return m_TabletXml.GetSize(); }
  float GetTabletRelativeDPIX() const { return m_TabletXml.GetRelativeDPIX(); }
  float GetTabletRelativeDPIY() const { return m_TabletXml.GetRelativeDPIY(); }

  // Board side: the switched-on strips and their rectangles in tablet coordinates.
  const std::string& GetBoardType() const { return m_BoardType; }
  // Changes made through this reference reach the dictionary only while the board type is
  // "BoardModulate".
  BoardModulateXml& GetBoardModulateXml() { return m_BoardModulateXml; }
  int32_t GetBoardModulatMask() const { return m_BoardModulateXml.GetModulateMask(); }
  CGRectF GetModulatLeftSide() const { return m_BoardModulateXml.GetLeftSideRect(); }
  CGRectF GetModulatRightSide() const { return m_BoardModulateXml.GetRightSideRect(); }
  CGRectF GetModulatTopSide() const { return m_BoardModulateXml.GetTopSideRect(); }
  CGRectF GetModulatBottomSide() const { return m_BoardModulateXml.GetBottomSideRect(); }

  // Edits made directly on a part are saved as well, since ReloadData asks the parts themselves.
  ScreenMappingXml& GetScreenXml() { return m_ScreenXml; }
  TabletMappingXml& GetTabletXml() { return m_TabletXml; }

 private:
  // May lag behind the parts below until ReloadData copies them in.
  PlistDict m_MappingDic;
  ScreenMappingXml m_ScreenXml;
  TabletMappingXml m_TabletXml;
  // Set only by SetWithDic; it decides whether ReloadData writes the strips.
  std::string m_BoardType;
  BoardModulateXml m_BoardModulateXml;
};
