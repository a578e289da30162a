#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "FdWatcher.h"
#include "KernelTabletTranslation.h"
#include "LibwacomDatabase.h"
#include "Log.h"
#include "UdevHandles.h"
#include "UsbHost.h"

// The tablets the kernel drives, found through libudev: evdev nodes tagged ID_INPUT_TABLET
// (pens) and ID_INPUT_TABLET_PAD (pads). A pen node and a pad node under one physical device
// (the same USB device, else the same HID device) are one tablet, reported once its pen node
// is there, with the vendor and product of the pen node. What the tablet is comes from its
// nodes and from libwacom where that knows it (KernelTablet). Location IDs are the host's own
// (KernelTabletLocationID), met by no hidraw device, so both hosts can feed one agent.
//
// Nodes added within one wake-up are grouped before anything is reported; a pad node that
// comes up after its pen was reported is not added to that tablet.
class KernelTabletHost : public UsbHost {
 public:
  KernelTabletHost(FdWatcher& watcher, Log& log);
  ~KernelTabletHost() override;

  bool Start(std::function<void(const UsbDeviceInfo&)> onArrived,
             std::function<void(uint32_t locationID)> onRemoved) override;
  void Stop() override;
  std::unique_ptr<UsbDevice> CreateDevice(uint32_t locationID) override;
  std::unique_ptr<HidDevice> FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) override;
  std::optional<KernelTabletFacts> KernelTablet(uint32_t locationID) const override;

  // What the nodes say, then what libwacom says: the tablet's facts and translation.
  struct Described {
    KernelTabletFacts facts;
    KernelTabletTranslation::PenAxes pen;
    KernelTabletTranslation::PadControls pad;
  };

 private:
  struct Tablet {
    std::string penNode, padNode;
    std::string name;  // the HID device's, without the suffix its drivers give each node
    uint32_t locationID = 0;
    bool reported = false;
    std::optional<Described> described;
  };

  void OnMonitorReadable();
  void OnNode(udev_device* device, const std::string& action);
  void ReportReady();
  const Tablet* Find(uint32_t locationID) const;

  FdWatcher& watcher_;
  Log& log_;
  LibwacomDatabase libwacom_;
  UdevPtr udev_;
  UdevMonitorPtr monitor_;
  int monitorFd_ = -1;
  std::function<void(const UsbDeviceInfo&)> onArrived_;
  std::function<void(uint32_t)> onRemoved_;
  std::map<std::string, Tablet> tablets_;  // by the syspath of the physical device
  uint32_t nextLocationID_ = 1;
};
