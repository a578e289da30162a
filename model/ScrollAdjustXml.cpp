/*
 * One table pairs keys with members, and loading, writing back and channel lookup all go through
 * it, so its order matters as well as its contents.
 */
#include "ScrollAdjustXml.h"

// The four channel thresholds first, in channel order.
const ScrollAdjustXml::Field ScrollAdjustXml::kFields[5] = {
    {"ErrorValue_Z1", &ScrollAdjustXml::m_ScrollAdjust_Z1},
    {"ErrorValue_Z2", &ScrollAdjustXml::m_ScrollAdjust_Z2},
    {"ErrorValue_R1", &ScrollAdjustXml::m_ScrollAdjust_R1},
    {"ErrorValue_R2", &ScrollAdjustXml::m_ScrollAdjust_R2},
    {"ScrollSpeed", &ScrollAdjustXml::m_ScrollSpeedData},
};

void ScrollAdjustXml::SetAdjustWithDic(const PlistDict& dic) {
  m_AdjustDic = dic;
  for (const Field& f : kFields) plist::ReadInt(m_AdjustDic, f.key, this->*f.member);
}

void ScrollAdjustXml::ReloadData() {
  for (const Field& f : kFields) m_AdjustDic.insert_or_assign(f.key, PlistValue(this->*f.member));
}

const PlistDict& ScrollAdjustXml::GetAdjustDic() {
  ReloadData();
  return m_AdjustDic;
}

int32_t ScrollAdjustXml::GetScrollAdjustData(int32_t number) const {
  // Channels count from 1 and the table from 0, so 3 picks entry 2; 5 is refused because its entry
  // is the speed, not a channel.
  if (number < 1 || number > 4) return 0;
  return this->*kFields[number - 1].member;
}
