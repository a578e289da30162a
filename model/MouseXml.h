#pragma once

#include <cstdint>

#include "PlistValue.h"
#include "ProfileArrayXml.h"
#include "ProfileDocument.h"

// "Mouse.xml": button assignments and settings of the maker's USB mice. The speed and
// double-click levels are kept as read and written back unchanged.
class MouseXml : public ProfileDocument<MouseXml> {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetMouseDic();

  int32_t GetRawDataType() const { return m_RawDataType; }
  int32_t GetCursorSpeed() const { return m_CursorSpeed; }
  int32_t GetDoubleClickTime() const { return m_DoubleClickTime; }
  int32_t GetButtonNum() const { return m_ButtonNum; }
  bool HaveTurboScroll() const { return m_bHaveTurboScroll; }
  bool HaveQuickScroll() const { return m_bHaveQuickScroll; }
  bool HaveFlyingScroll() const { return m_bHaveFlyingScroll; }
  bool HaveHardwareMacroKey() const { return m_bHaveHardwareMacroKey; }
  bool HaveDPIButton() const { return m_bHaveDPIButton; }

 private:
  friend class ProfileDocument<MouseXml>;
  struct Field {
    const char* key;
    int32_t MouseXml::*member;
  };
  static const Field kFields[3];

  PlistDict m_MouseDic;
  ProfileArrayXml m_Profiles;
  int32_t m_RawDataType = 0;
  int32_t m_ButtonNum = 0;
  int32_t m_CursorSpeed = 4;
  int32_t m_DoubleClickTime = 4;
  bool m_bHaveTurboScroll = false;
  bool m_bHaveQuickScroll = false;
  bool m_bHaveFlyingScroll = false;
  bool m_bHaveHardwareMacroKey = false;
  bool m_bHaveDPIButton = false;
};
