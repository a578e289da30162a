#pragma once

#include <cstdint>

#include "UsbHost.h"

// Device discovery callbacks: a USB device arrived or left.
void MyUSBDeviceAdd(const UsbDeviceInfo& info);
void MyUSBDeviceRemove(uint32_t locationID);
