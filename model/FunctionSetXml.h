/*
 * Holds size, colour and visibility beside the dictionary they were read from. The setters change
 * only the fields, so the dictionary lags behind until ReloadData runs.
 */
#pragma once

#include <cstdint>

#include "ColorXml.h"
#include "PlistValue.h"

// "FunctionSet.xml": the look of the on-screen function text.
class FunctionSetXml {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  // Not const, because it refreshes the dictionary first. The reference is to the member itself,
  // so later reloads show through it.
  const PlistDict& GetFunctionSetDic();

  int32_t GetStrSize() const { return m_StrSize; }
  void SetStrSize(int32_t size) { m_StrSize = size; }
  bool HaveShowStr() const { return m_bShowStr; }
  void SetShowStr(bool show) { m_bShowStr = show; }
  ColorXml& GetColor() { return m_Color; }
  void SetColor(float red, float green, float blue, float alpha) { m_Color.SetColor(red, green, blue, alpha); }
  float GetColorR() const { return m_Color.GetRed(); }
  float GetColorG() const { return m_Color.GetGreen(); }
  float GetColorB() const { return m_Color.GetBlue(); }
  float GetColorA() const { return m_Color.GetAlpha(); }

 private:
  PlistDict m_FunctionSetDic;
  ColorXml m_Color;
  int32_t m_StrSize = 30;
  bool m_bShowStr = false;
};
