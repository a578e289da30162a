#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PlistValue.h"
#include "ProfileArrayXml.h"
#include "ProfileDocument.h"
#include "ScrollAdjustXml.h"
#include "ScrollTypeArrayXml.h"
#include "SoftButtonBarArrayXml.h"
#include "TouchScrollArray.h"

// "Board.xml": the board's buttons, scroll controls, soft-button bars, touch-strip modes,
// scroll tuning and profiles.
class BoardXml : public ProfileDocument<BoardXml> {
 public:
  // A dictionary without "Profile" gives only its "RawDataType".
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetBoardDic();

  int32_t GetRawDataType() const { return m_RawDataType; }
  const std::string& GetSoftButtonType() const { return m_SoftButtonType; }
  int32_t GetTotalButtonNum() const { return m_TotalButtonNum; }
  ScrollTypeArrayXml& GetScrollTypeArrayXml() { return m_ScrollTypeArray; }
  const ScrollTypeArrayXml& GetScrollTypeArrayXml() const { return m_ScrollTypeArray; }
  int32_t GetScrollTypeCount() const { return m_ScrollTypeArray.GetScrollTypeCount(); }
  SoftButtonBarArrayXml& GetSoftButtonBarArrayXml() { return m_SoftButtonBarArray; }
  const SoftButtonBarArrayXml& GetSoftButtonBarArrayXml() const { return m_SoftButtonBarArray; }
  TouchScrollArray& GetTouchScrollArray() { return m_TouchScrollArray; }
  const TouchScrollArray& GetTouchScrollArray() const { return m_TouchScrollArray; }
  ScrollAdjustXml& GetScrollAdjust() { return m_ScrollAdjust; }
  const ScrollAdjustXml& GetScrollAdjust() const { return m_ScrollAdjust; }
  int32_t GetScrollSpeedValue() const { return m_ScrollAdjust.GetScrollSpeedData(); }
  void SetScrollSpeedValue(int32_t speed) { m_ScrollAdjust.SetScrollSpeedData(speed); }

 private:
  friend class ProfileDocument<BoardXml>;

  PlistDict m_BoardDic;
  ProfileArrayXml m_Profiles;
  int32_t m_RawDataType = 0;
  std::string m_SoftButtonType;
  ScrollTypeArrayXml m_ScrollTypeArray;
  SoftButtonBarArrayXml m_SoftButtonBarArray;
  TouchScrollArray m_TouchScrollArray;
  ScrollAdjustXml m_ScrollAdjust;
  int32_t m_TotalButtonNum = 0;
  // Whether the parts beside the profiles came from the kept dictionary. When they did
  // not (it had no "Profile"), a save leaves the file's entries for them untouched.
  bool partsRead_ = true;
};
