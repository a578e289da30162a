#include "DeviceXml.h"

// The ten keys in the order they are read and written.
const DeviceXml::Field DeviceXml::kFields[10] = {
    {"VendorID", &DeviceXml::m_VendorID},
    {"ProductID", &DeviceXml::m_ProductID},
    {"CommandReportID", &DeviceXml::m_CommandReportID},
    {"CommandRawDataPos", &DeviceXml::m_CommandRawDataPos},
    {"PenReportID", &DeviceXml::m_PenReportID},
    {"PenRawDataPos", &DeviceXml::m_PenRawDataPos},
    {"BoardReportID", &DeviceXml::m_BoardReportID},
    {"BoardRawDataPos", &DeviceXml::m_BoardRawDataPos},
    {"TMouseReportID", &DeviceXml::m_TMouseReportID},
    {"TMouseRawDataPos", &DeviceXml::m_TMouseRawDataPos},
};

void DeviceXml::SetWithDic(const PlistDict& dic) {
  m_DeviceDic = dic;
  for (const Field& f : kFields) plist::ReadInt(m_DeviceDic, f.key, this->*f.member);
}

void DeviceXml::ReloadData() {
  for (const Field& f : kFields) m_DeviceDic.insert_or_assign(f.key, PlistValue(this->*f.member));
}

const PlistDict& DeviceXml::GetDeviceDic() {
  ReloadData();
  return m_DeviceDic;
}
