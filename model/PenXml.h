#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PlistValue.h"
#include "ProfileArrayXml.h"
#include "ProfileDocument.h"

// "Pen.xml": the pen's report layout, pointer mode, pressure and speed, and profiles.
class PenXml : public ProfileDocument<PenXml> {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetPenDic();

  int32_t GetRawDataType() const { return m_RawDataType; }
  const std::string& GetMode() const { return m_Mode; }
  int32_t GetPressureSensitivity() const { return m_PressureSensitivity; }
  int32_t GetRelativeSpeed() const { return m_RelativeSpeed; }
  int32_t GetRelativeSpeedDataType() const { return m_RelativeSpeedDataType; }
  int32_t GetRelativeSpeedAdjustValue() const { return m_RelativeSpeedAdjustValue; }
  int32_t GetButtonNum() const { return m_ButtonNum; }

  void SetPressureSensitivity(int32_t value) { m_PressureSensitivity = value; }
  void SetRelativeSpeed(int32_t value) { m_RelativeSpeed = value; }
  void SetRelativeSpeedDataType(int32_t value) { m_RelativeSpeedDataType = value; }
  void SetRelativeSpeedAdjustValue(int32_t value) { m_RelativeSpeedAdjustValue = value; }
  void SetMode(const std::string* mode) {
    if (mode) m_Mode = *mode;
  }
  void SetMode(std::string_view mode) { m_Mode = mode; }

 private:
  friend class ProfileDocument<PenXml>;
  struct Field {
    const char* key;
    int32_t PenXml::*member;
  };
  static const Field kFields[5];

  PlistDict m_PenDic;
  ProfileArrayXml m_Profiles;
  int32_t m_RawDataType = 0;
  std::string m_Mode = "Absolute";
  int32_t m_PressureSensitivity = 5;
  int32_t m_RelativeSpeed = 5;
  int32_t m_RelativeSpeedDataType = 0;
  int32_t m_RelativeSpeedAdjustValue = 5;
  int32_t m_ButtonNum = 0;
};
