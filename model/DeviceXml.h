#pragma once

#include <cstdint>

#include "PlistValue.h"

// One entry of the device catalogue: a USB vendor/product and its four report IDs.
class DeviceXml {
 public:
  void SetWithDic(const PlistDict& dic);
  void ReloadData();
  const PlistDict& GetDeviceDic();

  int32_t GetVendorID() const { return m_VendorID; }
  int32_t GetProductID() const { return m_ProductID; }
  int32_t GetCommandReportID() const { return m_CommandReportID; }
  int32_t GetCommandRawDataPos() const { return m_CommandRawDataPos; }
  int32_t GetPenReportID() const { return m_PenReportID; }
  int32_t GetPenRawDataPos() const { return m_PenRawDataPos; }
  int32_t GetBoardReportID() const { return m_BoardReportID; }
  int32_t GetBoardRawDataPos() const { return m_BoardRawDataPos; }
  int32_t GetTMouseReportID() const { return m_TMouseReportID; }
  int32_t GetTMouseRawDataPos() const { return m_TMouseRawDataPos; }
  // An entry made for a tablet the kernel drives, not one of the shipped catalogue's.
  bool IsKernelTablet() const {
    auto it = m_DeviceDic.find(kKernelTabletKey);
    return it != m_DeviceDic.end() && it->second.BoolValue();
  }
  static constexpr const char* kKernelTabletKey = "KernelTablet";
  bool IsSameDevice(int32_t vendor, int32_t product) const {
    return m_VendorID == vendor && m_ProductID == product;
  }

 private:
  struct Field {
    const char* key;
    int32_t DeviceXml::*member;
  };
  static const Field kFields[10];

  PlistDict m_DeviceDic;
  int32_t m_ProductID = 0;
  int32_t m_VendorID = 0;
  int32_t m_CommandReportID = 0;
  int32_t m_CommandRawDataPos = 0;
  int32_t m_PenReportID = 0;
  int32_t m_PenRawDataPos = 0;
  int32_t m_BoardReportID = 0;
  int32_t m_BoardRawDataPos = 0;
  int32_t m_TMouseReportID = 0;
  int32_t m_TMouseRawDataPos = 0;
};
