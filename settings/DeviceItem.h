#pragma once

#include <cstdint>

#include "Locations.h"
#include "UIXml.h"

namespace settings {

// One attached device as the settings window lists it: its ID, the next item of the same
// model in the manager's list, and the model's description.
class DeviceItem {
 public:
  // The locations must outlive the item.
  explicit DeviceItem(const Locations& locations) : locations_(locations) {}

  // Loads the model's description when the installation has one; else it stays empty.
  void SetDeviceID(int32_t deviceID);
  int32_t GetDeviceID() const { return m_lDeviceID; }
  bool IsSameDevice(int32_t deviceID) const { return m_lDeviceID == deviceID; }
  void SetNextSameDeviceIndex(int index) { m_NextSameDeviceIndex = index; }
  int GetNextSampleDeviceIndex() const { return m_NextSameDeviceIndex; }
  bool HaveAnotherSameDevice() const { return m_NextSameDeviceIndex != -1; }
  const UIXml& GetDeviceUIXml() const { return m_DeviceUIXml; }

 private:
  const Locations& locations_;
  int32_t m_lDeviceID = 0;
  int m_NextSameDeviceIndex = -1;
  UIXml m_DeviceUIXml;
};

}  // namespace settings
