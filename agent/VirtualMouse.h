#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "agent/DeviceItem.h"
#include "EventPoster.h"
#include "MyDeviceState.h"

// The platform's 16-bit screen point.
struct IOGPoint {
  int16_t x = 0;
  int16_t y = 0;
};

// The agent's single event sink. Keeps the book of which buttons each device holds and
// merges them: a mouse button goes down with its first holder and up with its last, and
// the modifier flags follow the union of all holders.
//
// A state argument is the device's tablet records or nullptr. Without a connection to the
// event service nothing is posted, but the book and the merged masks stay up to date.
class VirtualMouse {
 public:
  explicit VirtualMouse(EventPoster& poster);
  ~VirtualMouse();
  VirtualMouse(const VirtualMouse&) = delete;
  VirtualMouse& operator=(const VirtualMouse&) = delete;

  void OpenEventDriver();
  void RemoveEventDriver();

  void AddDevice(uint32_t deviceID, uint32_t locationID);
  void RemoveDevice(uint32_t deviceID, uint32_t locationID);
  int32_t FindDevice(uint32_t deviceID, uint32_t locationID) const;

  void AddButton(uint32_t deviceID, uint32_t locationID, std::string_view buttonType, int32_t buttonIndex,
                 uint8_t mouseButton, uint32_t modifyKey, const MyDeviceState* state, int32_t buttonFlag);
  void RemoveButton(uint32_t deviceID, uint32_t locationID, std::string_view buttonType, int32_t buttonIndex,
                    const MyDeviceState* state);
  void SetLockButton(uint32_t deviceID, uint32_t locationID, std::string_view buttonType, int32_t buttonIndex,
                     uint8_t mouseButton, uint32_t modifyKey, const MyDeviceState* state);
  bool HaveLockButton(uint32_t deviceID, uint32_t locationID) const;
  void RemoveAllMouseLockButton();
  void ResetButton(uint32_t deviceID, uint32_t locationID, const MyDeviceState* state);
  void ResetAllDeviceButton();

  uint8_t GetAllMouseButton() const;
  uint32_t GetAllModifyKey() const;
  IOGPoint GetCurrentPoint() const;

  void ButtonNormalAction(uint8_t mouseButton, uint32_t modifyKey, const MyDeviceState* state);
  void AbsoluteMove(IOGPoint position, const MyDeviceState* state, int16_t subtype);
  void RelativeMove(IOGPoint offset, const MyDeviceState* state, int16_t subtype);
  void PostNXEvent(uint32_t type, int16_t subtype, IOGPoint position, const MyDeviceState* state,
                   int32_t buttonNumber);
  void PostModifyKeyEvent(uint32_t modifyKey);
  void PostMouseScrollEvent(int16_t vertical, int16_t horizontal);

  bool IsEventDriverOpen() const { return m_eventDriver; }
  const DeviceItem* GetDevice(uint32_t deviceID, uint32_t locationID) const;

 private:
  // Posts whatever changed between the previous and the merged masks, then records them.
  void Remerge(const MyDeviceState* state);

  static constexpr int16_t kPointUnset = -32768;

  EventPoster& eventPoster_;
  bool m_eventDriver = false;
  uint32_t m_PreviousModifyKey = 0;
  uint8_t m_PreviousMouseButton = 0;
  IOGPoint m_point{kPointUnset, 0};
  std::vector<DeviceItem> m_DeviceItemArray;
};
