#pragma once

#include <cstdint>
#include <memory>

#include "UsbHost.h"

// One attached tablet. (Grows with report decoding and attachment.)
class CTabletDevice {
 public:
  CTabletDevice() = default;
  ~CTabletDevice();

  void SetUSBDevice(std::unique_ptr<UsbDevice> device) { m_USBDevice = std::move(device); }
  UsbDevice* GetUSBDevice() const { return m_USBDevice.get(); }

  // Touch strips of the board document, in list order, and each strip's mode.
  int GetTouchScrollCount() const { return 0; }
  int GetTouchScrollModel(int) const { return 0; }

  void RemoveDevice();

 private:
  std::unique_ptr<UsbDevice> m_USBDevice;
};
