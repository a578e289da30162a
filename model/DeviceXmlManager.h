#pragma once

#include <optional>
#include <string>

#include "DeviceListXml.h"

// The device catalogue "DeviceList.xml".
class DeviceXmlManager {
 public:
  bool LoadDeviceXml(const std::string& path);
  bool SaveDeviceXmlFile(const std::optional<std::string>& path = std::nullopt);
  DeviceListXml& GetDeviceListXml() { return m_DeviceLisstXml; }
  const std::string& GetXmlPath() const { return m_XmlPath; }

  bool HaveDevice(int32_t vendor, int32_t product) { return m_DeviceLisstXml.HaveDevice(vendor, product); }
  int32_t GetCommandReportID(int32_t vendor, int32_t product);
  int32_t GetCommandRawDataPos(int32_t vendor, int32_t product);
  int32_t GetPenReportID(int32_t vendor, int32_t product);
  int32_t GetPenRawDataPos(int32_t vendor, int32_t product);
  int32_t GetBoardReportID(int32_t vendor, int32_t product);
  int32_t GetBoardRawDataPos(int32_t vendor, int32_t product);
  int32_t GetTMouseReportID(int32_t vendor, int32_t product);
  int32_t GetTMouseRawDataPos(int32_t vendor, int32_t product);

 private:
  int32_t Lookup(int32_t vendor, int32_t product, int32_t (DeviceXml::*getter)() const);

  std::string m_XmlPath;
  DeviceListXml m_DeviceLisstXml;
};
