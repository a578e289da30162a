#pragma once

#include "PlistValue.h"

// A colour record: red, green, blue and alpha as reals "r", "g", "b", "a".
class ColorXml {
 public:
  void SetColorWithDic(const PlistDict& dic);
  void SetColor(float red, float green, float blue, float alpha);
  void ReloadData();
  const PlistDict& GetColorDic();
  float GetRed() const { return m_r; }
  float GetGreen() const { return m_g; }
  float GetBlue() const { return m_b; }
  float GetAlpha() const { return m_a; }

 private:
  PlistDict m_Dic;
  float m_a = 1.0f;
  float m_r = 0.0f;
  float m_g = 0.0f;
  float m_b = 0.0f;
};
