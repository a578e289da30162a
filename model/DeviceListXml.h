#pragma once

#include <vector>

#include "DeviceXml.h"

// The whole catalogue, in file order; lookups answer from the first match.
class DeviceListXml {
 public:
  void SetWithArray(const PlistArray& array);
  void ReloadData();
  const PlistArray& GetDeviceListDicArray();
  int GetDeviceCount() const { return static_cast<int>(m_Devices.size()); }
  DeviceXml* GetDeviceXmlAtIndex(int index);
  DeviceXml* GetDeviceXml(int32_t vendor, int32_t product);
  bool HaveDevice(int32_t vendor, int32_t product) { return GetDeviceXml(vendor, product) != nullptr; }
  // Appends one entry (the catalogue file is not written).
  void AddDevice(const PlistDict& dic);

 private:
  PlistArray m_DeviceDicArray;
  std::vector<DeviceXml> m_Devices;
};
