#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FdWatcher.h"
#include "HidrawHidDevice.h"
#include "Log.h"
#include "UdevHandles.h"
#include "UdevUsbDevice.h"
#include "UsbHost.h"

// USB discovery over libudev, for devices that have HID interfaces (hidraw nodes): the
// only kind whose reports and feature requests this host can carry.
//
// A device is reported once its hidraw nodes are there: at Start for devices present,
// later when the kernel has bound the USB device ("bind", which follows its interfaces'
// drivers), or when a hidraw node comes up for a device bound earlier (a HID driver loaded
// late), and once udev has set up the input nodes the kernel's own driver made of it (the
// agent takes those for itself). It is reported gone when the USB device is removed.
//
// Location IDs: see UsbLocationID (bus number and port path). Vendor, product and release
// come from the device's idVendor, idProduct and bcdDevice. A USB HID device made in user
// space (uhid) has no USB device above it: its HID device stands in, with the identity of its
// HID_ID, release 0 and a location ID on bus 0, and it is gone with its hidraw node. The element tree comes from each
// interface's report descriptor (sysfs report_descriptor, else HIDIOCGRDESC on the node).
//
// Without udev, without hidraw devices or without the rights to open them, the host
// reports nothing more and says why in one log line.
class UdevUsbHost : public UsbHost {
 public:
  UdevUsbHost(FdWatcher& watcher, Log& log);
  ~UdevUsbHost() override;

  bool Start(std::function<void(const UsbDeviceInfo&)> onArrived,
             std::function<void(uint32_t locationID)> onRemoved) override;
  void Stop() override;
  std::unique_ptr<UsbDevice> CreateDevice(uint32_t locationID) override;
  std::unique_ptr<HidDevice> FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) override;

 private:
  struct Known {
    UsbDeviceInfo info;
    bool bound = false;
    bool reported = false;
  };
  struct HidInterface {
    std::string devnode;
    std::string hidSyspath;
    uint8_t interfaceNumber = 0;
    std::vector<std::string> evdevNodes;  // what the kernel's own driver made of it
    bool inputPending = false;  // udev has not yet set up every one of them
  };

  void OnMonitorReadable();
  void OnUsbDevice(udev_device* device, const std::string& action);
  void OnHidraw(udev_device* device, const std::string& action);
  Known& Remember(udev_device* usbDevice);
  // A USB HID device with no USB device above it; false when it is not on the USB bus.
  bool RememberVirtual(udev_device* hidDevice);
  void RemoveKnown(const std::string& syspath);
  void OnInput(udev_device* device);
  // The HID device's evdev nodes into nodes; false when udev has yet to set one up.
  bool EvdevNodesOf(udev_device* hidDevice, std::vector<std::string>& nodes) const;
  void ReportIfReady(const std::string& syspath);
  std::vector<HidInterface> HidInterfaces(const std::string& usbSyspath) const;
  const std::string* SyspathOf(uint32_t locationID) const;

  FdWatcher& watcher_;
  Log& log_;
  UdevPtr udev_;
  UdevMonitorPtr monitor_;
  int monitorFd_ = -1;
  std::function<void(const UsbDeviceInfo&)> onArrived_;
  std::function<void(uint32_t)> onRemoved_;
  std::map<std::string, Known> known_;  // by USB device syspath (HID device syspath for uhid)
};
