#pragma once

#include "CGSizeF.h"
#include "PlistValue.h"

// The tablet's full coordinate range.
class SizeXml {
 public:
  // Reads "Width" and "Height" when present.
  void SetSizeWithDic(const PlistDict& dic);
  void SetSize(float width, float height);
  void SetRegionWithSize(CGSizeF size);
  CGSizeF GetSize() const { return CGSizeF{m_Width, m_Height}; }
  void ReloadData();
  const PlistDict& GetSizeDic();

 private:
  PlistDict m_SizeDic;
  float m_Width = 0;
  float m_Height = 0;
};
