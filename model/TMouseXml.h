#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PlistValue.h"
#include "ProfileArrayXml.h"
#include "ProfileDocument.h"

// "TMouse.xml": the tablet mouse's report layout, pointer mode, speed, wheel levels and profiles.
class TMouseXml : public ProfileDocument<TMouseXml> {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetTMouseDic();

  int32_t GetRawDataType() const { return m_RawDataType; }
  const std::string& GetMode() const { return m_Mode; }
  int32_t GetRelativeSpeed() const { return m_RelativeSpeed; }
  int32_t GetVScrollLevel() const { return m_VScrollLevel; }
  int32_t GetHScrollLevel() const { return m_HScrollLevel; }
  int32_t GetRelativeSpeedDataType() const { return m_RelativeSpeedDataType; }
  int32_t GetRelativeSpeedAdjustValue() const { return m_RelativeSpeedAdjustValue; }
  int32_t GetButtonNum() const { return m_ButtonNum; }
  // Whether the first profile has a vertical / horizontal wheel.
  bool HaveVScroll() const { return m_bHaveVScroll; }
  bool HaveHScroll() const { return m_bHaveHScroll; }

  void SetRelativeSpeed(int32_t value) { m_RelativeSpeed = value; }
  void SetVScrollLevel(int32_t value) { m_VScrollLevel = value; }
  void SetHScrollLevel(int32_t value) { m_HScrollLevel = value; }
  void SetRelativeSpeedDataType(int32_t value) { m_RelativeSpeedDataType = value; }
  void SetRelativeSpeedAdjustValue(int32_t value) { m_RelativeSpeedAdjustValue = value; }
  void SetMode(const std::string* mode) {
    if (mode) m_Mode = *mode;
  }
  void SetMode(std::string_view mode) { m_Mode = mode; }

 private:
  friend class ProfileDocument<TMouseXml>;
  struct Field {
    const char* key;
    int32_t TMouseXml::*member;
  };
  static const Field kFields[6];

  PlistDict m_TMouseDic;
  ProfileArrayXml m_Profiles;
  int32_t m_RawDataType = 0;
  std::string m_Mode = "Absolute";
  int32_t m_RelativeSpeed = 5;
  int32_t m_VScrollLevel = 1;
  int32_t m_HScrollLevel = 1;
  int32_t m_RelativeSpeedDataType = 0;
  int32_t m_RelativeSpeedAdjustValue = 5;
  bool m_bHaveVScroll = false;
  bool m_bHaveHScroll = false;
  int32_t m_ButtonNum = 0;
};
