#include "CTabletDevice.h"

CTabletDevice::~CTabletDevice() { RemoveDevice(); }

void CTabletDevice::RemoveDevice() {
  if (m_USBDevice) {
    m_USBDevice->Close();
    m_USBDevice.reset();
  }
}
