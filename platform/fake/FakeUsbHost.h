#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "UsbHost.h"

// A USB bus in memory. Tests plug and unplug devices (with or without a HID service and
// its element tree), push element values into a device's queue and wake it, and read
// back every control request sent.
class FakeUsbHost : public UsbHost {
 public:
  struct SentRequest {
    uint32_t locationID;
    UsbControlRequest request;
  };

  bool Start(std::function<void(const UsbDeviceInfo&)> onArrived,
             std::function<void(uint32_t locationID)> onRemoved) override;
  void Stop() override;
  std::unique_ptr<UsbDevice> CreateDevice(uint32_t locationID) override;
  std::unique_ptr<HidDevice> FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) override;

  // Bus side. A plug before Start() is reported by Start() as already present.
  void Plug(const UsbDeviceInfo& info, std::optional<std::vector<HidElement>> hidElements);
  // A tablet the kernel drives: its facts, and the element tree of its evdev translation.
  void PlugKernelTablet(const UsbDeviceInfo& info, const KernelTabletFacts& facts, std::vector<HidElement> elements);
  std::optional<KernelTabletFacts> KernelTablet(uint32_t locationID) const override;
  void Unplug(uint32_t locationID);
  // Queues the values on the device's open queues (only cookies added to a queue are
  // kept, as a real queue does) and wakes each such queue once.
  void Deliver(uint32_t locationID, const std::vector<HidValue>& values);

  const std::vector<SentRequest>& Requests() const { return requests_; }
  void SetRequestObserver(std::function<void(const SentRequest&)> observer) { requestObserver_ = std::move(observer); }
  void ClearRequests() { requests_.clear(); }
  bool Running() const { return running_; }
  size_t OpenQueues() const;

  // Failure switches for tests of the attach path.
  void FailOpen(uint32_t locationID) { failOpen_[locationID] = true; }

  struct QueueState {
    uint32_t locationID = 0;
    bool created = false;
    bool started = false;
    std::vector<uint32_t> cookies;
    std::deque<HidValue> values;
    std::function<void()> callback;
  };

 private:
  struct Device {
    UsbDeviceInfo info;
    std::optional<std::vector<HidElement>> hid;
    std::optional<KernelTabletFacts> kernelTablet;
  };
  friend class FakeUsbDevice;
  friend class FakeHidDevice;
  friend class FakeHidQueue;

  bool running_ = false;
  std::function<void(const UsbDeviceInfo&)> onArrived_;
  std::function<void(uint32_t)> onRemoved_;
  std::map<uint32_t, Device> devices_;
  std::map<uint32_t, bool> failOpen_;
  std::vector<SentRequest> requests_;
  std::function<void(const SentRequest&)> requestObserver_;
  std::vector<std::shared_ptr<QueueState>> queues_;
};
