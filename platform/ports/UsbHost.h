#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KernelTabletFacts.h"

struct UsbDeviceInfo {
  uint32_t locationID = 0;
  uint16_t vendorID = 0;
  uint16_t productID = 0;
  uint16_t release = 0;
};

// A USB class/vendor control request with its data stage (host to device).
struct UsbControlRequest {
  uint8_t requestType = 0;
  uint8_t request = 0;
  uint16_t value = 0;
  uint16_t index = 0;
  std::vector<uint8_t> data;
};

// One element of a HID device's element tree.
struct HidElement {
  uint32_t usagePage = 0;
  uint32_t usage = 0;
  uint32_t cookie = 0;  // 0: the element has none
  uint32_t reportID = 0;
  bool hasUsage = true;
  bool hasCookie = true;
  bool hasReportID = true;
  std::vector<HidElement> children;
};

struct HidValue {
  uint32_t cookie = 0;
  int32_t value = 0;
};

// A value queue over some elements of a HID device. The callback runs once per wake-up
// on the event loop; the owner drains it with GetNextEvent, which never waits.
class HidQueue {
 public:
  virtual ~HidQueue() = default;
  virtual bool Create(uint32_t depth) = 0;
  virtual bool AddElement(uint32_t cookie) = 0;
  virtual void SetCallback(std::function<void()> callback) = 0;
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  virtual bool GetNextEvent(HidValue& out) = 0;
  // Reports read so far that gave no added element a value, by report ID: reports of a kind
  // the owner does not take. A queue that cannot tell answers 0.
  virtual uint64_t SkippedReports(uint8_t reportID) const { return 0; }
};

// The HID interface of one attached device.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  virtual const std::vector<HidElement>& Elements() const = 0;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual std::unique_ptr<HidQueue> AllocQueue() = 0;
};

// The USB device interface of one attached device: open, close, control requests.
class UsbDevice {
 public:
  virtual ~UsbDevice() = default;
  virtual const UsbDeviceInfo& Info() const = 0;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool ControlRequest(const UsbControlRequest& request) = 0;
};

// Device discovery. Start() reports every device already present through onArrived,
// then later arrivals and removals as they happen, on the event loop.
class UsbHost {
 public:
  virtual ~UsbHost() = default;
  virtual bool Start(std::function<void(const UsbDeviceInfo&)> onArrived,
                     std::function<void(uint32_t locationID)> onRemoved) = 0;
  virtual void Stop() = 0;
  // The USB device interface; nullptr when it cannot be created.
  virtual std::unique_ptr<UsbDevice> CreateDevice(uint32_t locationID) = 0;
  // The HID service matching vendor, product and location; nullptr when there is none.
  virtual std::unique_ptr<HidDevice> FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) = 0;
  // What a tablet the kernel drives (read through its evdev nodes) is; none for a device
  // whose reports come as its own HID reports.
  virtual std::optional<KernelTabletFacts> KernelTablet(uint32_t /*locationID*/) const { return std::nullopt; }
};
