#include "DeviceXmlManager.h"

#include "MyFileManager.h"

bool DeviceXmlManager::LoadDeviceXml(const std::string& path) {
  m_XmlPath = path;
  std::string full = MyFileManager::ExpandTilde(path);
  if (path.empty() || !MyFileManager::FileExists(full)) return false;
  auto root = PlistValue::ReadFile(full);
  if (!root || !root->IsDict()) return false;
  const PlistValue* list = root->Find("DeviceList");
  if (!list || !list->IsArray()) return false;
  m_DeviceLisstXml.SetWithArray(*list->AsArray());
  return true;
}

bool DeviceXmlManager::SaveDeviceXmlFile(const std::optional<std::string>& path) {
  const std::string& target = path ? *path : m_XmlPath;
  if (target.empty()) return false;
  PlistDict root;
  root.emplace("DeviceList", PlistValue(m_DeviceLisstXml.GetDeviceListDicArray()));
  return PlistValue(std::move(root)).WriteFile(MyFileManager::ExpandTilde(target));
}

int32_t DeviceXmlManager::Lookup(int32_t vendor, int32_t product, int32_t (DeviceXml::*getter)() const) {
  const DeviceXml* device = m_DeviceLisstXml.GetDeviceXml(vendor, product);
  return device ? (device->*getter)() : 0;
}

int32_t DeviceXmlManager::GetCommandReportID(int32_t v, int32_t p) { return Lookup(v, p, &DeviceXml::GetCommandReportID); }
int32_t DeviceXmlManager::GetCommandRawDataPos(int32_t v, int32_t p) { return Lookup(v, p, &DeviceXml::GetCommandRawDataPos); }
int32_t DeviceXmlManager::GetPenReportID(int32_t v, int32_t p) { return Lookup(v, p, &DeviceXml::GetPenReportID); }
int32_t DeviceXmlManager::GetPenRawDataPos(int32_t v, int32_t p) { return Lookup(v, p, &DeviceXml::GetPenRawDataPos); }
int32_t DeviceXmlManager::GetBoardReportID(int32_t v, int32_t p) { return Lookup(v, p, &DeviceXml::GetBoardReportID); }
int32_t DeviceXmlManager::GetBoardRawDataPos(int32_t v, int32_t p) { return Lookup(v, p, &DeviceXml::GetBoardRawDataPos); }
int32_t DeviceXmlManager::GetTMouseReportID(int32_t v, int32_t p) { return Lookup(v, p, &DeviceXml::GetTMouseReportID); }
int32_t DeviceXmlManager::GetTMouseRawDataPos(int32_t v, int32_t p) { return Lookup(v, p, &DeviceXml::GetTMouseRawDataPos); }
