#pragma once

#include "MyRect.h"
#include "PlistValue.h"

// A rectangle of the mapping document, stored as its four edges.
class RegionXml {
 public:
  // Reads "Left", "Right", "Top" and "Bottom" when present.
  void SetRegionWithDic(const PlistDict& dic);
  void SetRegion(float left, float right, float top, float bottom);
  void SetRegionWithRect(CGRectF rect);
  // Width and height never come out negative. Inline: the pen path asks it of every soft button.
  CGRectF GetRegionRect() const {
    const float width = m_Right - m_Left;
    const float height = m_Bottom - m_Top;
    return CGRectF{m_Left, m_Top, width < 0 ? 0 : width, height < 0 ? 0 : height};
  }
  void ReloadData();
  const PlistDict& GetRegionDic();

  float GetLeft() const { return m_Left; }
  float GetRight() const { return m_Right; }
  float GetTop() const { return m_Top; }
  float GetBottom() const { return m_Bottom; }

 private:
  PlistDict m_RegionDic;
  float m_Left = 0;
  float m_Right = 0;
  float m_Top = 0;
  float m_Bottom = 0;
};
