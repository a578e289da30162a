#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ButtonItem.h"

// The held buttons of one device, identified by (device ID, location ID). A button is
// identified by (type, index). Buttons keep their insertion order.
class DeviceItem {
 public:
  DeviceItem();

  void SetDeviceParam(uint32_t deviceID, uint32_t locationID);
  bool IsSameDevice(uint32_t deviceID, uint32_t locationID) const {
    return m_DeviceID == deviceID && m_locationID == locationID;
  }
  uint32_t GetDeviceID() const { return m_DeviceID; }
  uint32_t GetLocationID() const { return m_locationID; }

  // Index of the first match, or -1 (always -1 without a type).
  int32_t FindButton(std::string_view buttonType, int32_t buttonIndex) const;
  int32_t FindLockButton() const;
  bool HaveButtonLock() const { return FindLockButton() != -1; }

  // Updates the matching button in place, or appends a new one.
  void AddButton(std::string_view buttonType, int32_t buttonIndex, uint8_t mouseButton, uint32_t modifyKey,
                 int32_t buttonFlag);
  void RemoveButton(std::string_view buttonType, int32_t buttonIndex);
  void RemoveButtonAtIndex(int32_t index);
  const ButtonItem* GetButton(std::string_view buttonType, int32_t buttonIndex) const;
  void RemoveAllButtons() { nButtonCount_ = 0; }

  uint8_t GetTotalMouseButton() const;
  uint32_t GetTotalModifyKey() const;
  int32_t GetButtonCount() const { return nButtonCount_; }
  const ButtonItem& GetButtonAtIndex(int32_t index) const { return m_ButtonItemArray[index]; }

 private:
  // Only the first nButtonCount_ items are held; released items stay behind them so that
  // the next press reuses their storage instead of allocating.
  std::vector<ButtonItem> m_ButtonItemArray;
  int32_t nButtonCount_ = 0;
  uint32_t m_locationID = 0;
  uint32_t m_DeviceID = 0;
};
