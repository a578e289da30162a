#pragma once

#include <cstdint>

#include "PlistValue.h"

// One touch strip: its button index, current mode (0-based) and number of modes.
class TouchScrollXml {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetDic();

  int32_t GetButtonIndex() const { return m_ButtonIndex; }
  int32_t GetTouchScrollModel() const { return m_TouchScrollModel; }
  void SetTouchScrollModel(int32_t model) { m_TouchScrollModel = model; }
  int32_t GetProfileNumber() const { return m_ProfileNumber; }

 private:
  PlistDict m_Dic;
  int32_t m_ButtonIndex = 0;
  int32_t m_TouchScrollModel = 0;
  int32_t m_ProfileNumber = 0;
};
