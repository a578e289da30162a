/*
 * Keeps the dictionary as read beside the values parsed from it, and refreshes it from them before
 * handing it out.
 */
#pragma once

#include <cstdint>

#include "PlistValue.h"
#include "ProfileArrayXml.h"
#include "ProfileDocument.h"

// "Keyboard.xml": button assignments of the maker's USB keyboards.
class KeyboardXml : public ProfileDocument<KeyboardXml> {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetKeyboardDic();

  int32_t GetRawDataType() const { return m_RawDataType; }
  int32_t GetButtonNum() const { return m_ButtonNum; }

 private:
  friend class ProfileDocument<KeyboardXml>;

  PlistDict m_KeyboardDic;
  ProfileArrayXml m_Profiles;
  int32_t m_RawDataType = 0;
  // Counted from the first profile at load; ReloadData does not write it back.
  int32_t m_ButtonNum = 0;
};
