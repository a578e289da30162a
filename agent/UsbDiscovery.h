#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "SettingsFile.h"
#include "UsbHost.h"

class CTabletDevice;

// Device discovery and attachment: a USB device arrived or left.
void MyUSBDeviceAdd(const UsbDeviceInfo& info);
void MyUSBDeviceRemove(uint32_t locationID);
// HID set-up of an attached device: element tables, queue, working mode, announcement.
int InitHIDDevice(CTabletDevice* device);
bool GetReportDescriptorElements(const HidDevice& hid, CTabletDevice* device);
// Opens the HID interface and starts a queue over every element of the device's tables,
// calling back once per wake-up; nullptr when no queue could be made.
std::unique_ptr<HidQueue> StartHIDQueue(HidDevice& hid, CTabletDevice* device, std::function<void()> callback);
// Loads the device's four documents and configures its mapper. Each single load copies the
// shipped document on first use; cause tells why a document did not load.
bool LoadXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID);
bool LoadPenXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID,
                 std::string* cause = nullptr);
bool LoadBoardXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID,
                 std::string* cause = nullptr);
bool LoadTMouseXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID,
                 std::string* cause = nullptr);
bool LoadMappingXml(CTabletDevice* device, uint16_t vendorID, uint16_t productID,
                 std::string* cause = nullptr);
