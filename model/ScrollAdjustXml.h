#pragma once

#include <cstdint>

#include "PlistValue.h"

// "ScrollAdjust" of the board: the base thresholds of the four scroll channels and the
// scroll speed chosen in the board view.
class ScrollAdjustXml {
 public:
  void SetAdjustWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetAdjustDic();

  // 1 -> Z1, 2 -> Z2, 3 -> R1, 4 -> R2; any other number 0.
  int32_t GetScrollAdjustData(int32_t number) const;
  int32_t GetScrollSpeedData() const { return m_ScrollSpeedData; }
  void SetScrollSpeedData(int32_t speed) { m_ScrollSpeedData = speed; }

 private:
  struct Field {
    const char* key;
    int32_t ScrollAdjustXml::*member;
  };
  static const Field kFields[5];

  PlistDict m_AdjustDic;
  int32_t m_ScrollAdjust_Z1 = 0;
  int32_t m_ScrollAdjust_Z2 = 0;
  int32_t m_ScrollAdjust_R1 = 0;
  int32_t m_ScrollAdjust_R2 = 0;
  int32_t m_ScrollSpeedData = 0;
};
