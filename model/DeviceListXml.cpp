#include "DeviceListXml.h"

void DeviceListXml::SetWithArray(const PlistArray& array) {
  m_DeviceDicArray = array;
  m_Devices.clear();
  for (const PlistValue& entry : array) {
    DeviceXml device;
    // A non-dictionary entry has no keys: it reads as an all-zero record.
    if (const PlistDict* dic = entry.AsDict()) device.SetWithDic(*dic);
    m_Devices.push_back(std::move(device));
  }
}

void DeviceListXml::ReloadData() {
  m_DeviceDicArray.clear();
  for (DeviceXml& device : m_Devices) m_DeviceDicArray.emplace_back(device.GetDeviceDic());
}

const PlistArray& DeviceListXml::GetDeviceListDicArray() {
  ReloadData();
  return m_DeviceDicArray;
}

void DeviceListXml::AddDevice(const PlistDict& dic) {
  DeviceXml device;
  device.SetWithDic(dic);
  m_Devices.push_back(std::move(device));
  m_DeviceDicArray.emplace_back(dic);
}

DeviceXml* DeviceListXml::GetDeviceXmlAtIndex(int index) {
  if (index < 0 || index >= GetDeviceCount()) return nullptr;
  return &m_Devices[static_cast<size_t>(index)];
}

DeviceXml* DeviceListXml::GetDeviceXml(int32_t vendor, int32_t product) {
  for (DeviceXml& device : m_Devices)
    if (device.IsSameDevice(vendor, product)) return &device;
  return nullptr;
}
