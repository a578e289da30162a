#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "settings/DeviceItem.h"
#include "Locations.h"

namespace settings {

// The attached devices in attach order. Items of one model form a chain, first attached first.
// Items live on the heap, so a description handed out stays put while its item is listed.
class DeviceManager {
 public:
  // The locations must outlive the manager.
  explicit DeviceManager(const Locations& locations);

  void AddDevice(int32_t deviceID);
  void RemoveLastDevice(int32_t deviceID);
  void RemoveAllDevice();
  void RemoveAllDeviceWithID(int32_t deviceID);
  // An index at or past the count is ignored.
  void RemoveDeviceAtIndex(int index);
  // The list becomes exactly these IDs in this order. Items already listed are kept (first
  // ones first), so a kept model's description does not move or reload.
  void SetDeviceList(const std::vector<int32_t>& deviceIDs);

  int GetNumDevice() const { return static_cast<int>(m_DeviceArray.size()); }
  int GetNumDeviceWithID(int32_t deviceID) const;
  bool HaveDevice(int32_t deviceID) const { return FindFirstDeviceIndex(deviceID) != -1; }
  int FindFirstDeviceIndex(int32_t deviceID) const { return FindNextDeviceIndex(deviceID, 0); }
  int FindLastDeviceIndex(int32_t deviceID) const;
  // First index at or after start with the ID; -1 when none.
  int FindNextDeviceIndex(int32_t deviceID, int start) const;
  // nullptr when no item has the ID.
  const UIXml* GetFirstDeviceUIXml(int32_t deviceID) const;
  const DeviceItem* GetDeviceAtIndex(int index) const;

 private:
  // Re-links the chain of one model after items moved.
  void ResetDeviceNextIndex(int32_t deviceID);
  // Removing shifts the indices of every later item, whatever its model.
  void RelinkAll();

  const Locations& locations_;
  std::vector<std::unique_ptr<DeviceItem>> m_DeviceArray;
};

}  // namespace settings
