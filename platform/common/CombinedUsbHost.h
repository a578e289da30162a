#pragma once

#include "UsbHost.h"

// Two device sources as one: both report to the same callbacks, and a device is asked of the
// source that reported it. Their location IDs must not meet.
class CombinedUsbHost : public UsbHost {
 public:
  CombinedUsbHost(UsbHost& first, UsbHost& second) : first_(first), second_(second) {}

  bool Start(std::function<void(const UsbDeviceInfo&)> onArrived,
             std::function<void(uint32_t locationID)> onRemoved) override {
    const bool a = first_.Start(onArrived, onRemoved);
    const bool b = second_.Start(std::move(onArrived), std::move(onRemoved));
    return a || b;
  }
  void Stop() override {
    first_.Stop();
    second_.Stop();
  }
  std::unique_ptr<UsbDevice> CreateDevice(uint32_t locationID) override {
    if (auto device = first_.CreateDevice(locationID)) return device;
    return second_.CreateDevice(locationID);
  }
  std::unique_ptr<HidDevice> FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) override {
    if (auto device = first_.FindHidDevice(vendor, product, locationID)) return device;
    return second_.FindHidDevice(vendor, product, locationID);
  }
  std::optional<KernelTabletFacts> KernelTablet(uint32_t locationID) const override {
    if (auto facts = first_.KernelTablet(locationID)) return facts;
    return second_.KernelTablet(locationID);
  }

 private:
  UsbHost& first_;
  UsbHost& second_;
};
