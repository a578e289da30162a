#pragma once

#include "PlistValue.h"

// Resolution factors of the two tablet axes, used for relative moves.
class RelativeDPIXml {
 public:
  // Reads "X" and "Y" when present.
  void SetRelativeDPIWithDic(const PlistDict& dic);
  void SetRelativeDPI(float x, float y);
  float GetRelativeDPIX() const { return m_X; }
  float GetRelativeDPIY() const { return m_Y; }
  void ReloadData();
  const PlistDict& GetRelativeDPIDic();

 private:
  PlistDict m_RelativeDPIDic;
  float m_X = 1.0f;
  float m_Y = 1.0f;
};
