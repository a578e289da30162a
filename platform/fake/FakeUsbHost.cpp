#include "FakeUsbHost.h"

#include <algorithm>

class FakeUsbDevice : public UsbDevice {
 public:
  FakeUsbDevice(FakeUsbHost& host, UsbDeviceInfo info) : host_(host), info_(info) {}
  const UsbDeviceInfo& Info() const override { return info_; }
  bool Open() override { return !host_.failOpen_[info_.locationID]; }
  void Close() override {}
  bool ControlRequest(const UsbControlRequest& request) override {
    host_.requests_.push_back({info_.locationID, request});
    if (host_.requestObserver_) host_.requestObserver_(host_.requests_.back());
    return host_.devices_.count(info_.locationID) != 0;
  }

 private:
  FakeUsbHost& host_;
  UsbDeviceInfo info_;
};

class FakeHidQueue : public HidQueue {
 public:
  explicit FakeHidQueue(std::shared_ptr<FakeUsbHost::QueueState> state) : state_(std::move(state)) {}
  ~FakeHidQueue() override { Stop(); }
  bool Create(uint32_t) override { return state_->created = true; }
  bool AddElement(uint32_t cookie) override {
    state_->cookies.push_back(cookie);
    return true;
  }
  void SetCallback(std::function<void()> callback) override { state_->callback = std::move(callback); }
  bool Start() override { return state_->started = state_->created; }
  void Stop() override {
    state_->started = false;
    state_->callback = nullptr;
  }
  bool GetNextEvent(HidValue& out) override {
    if (state_->values.empty()) return false;
    out = state_->values.front();
    state_->values.pop_front();
    return true;
  }

 private:
  std::shared_ptr<FakeUsbHost::QueueState> state_;
};

class FakeHidDevice : public HidDevice {
 public:
  FakeHidDevice(FakeUsbHost& host, uint32_t locationID, std::vector<HidElement> elements)
      : host_(host), locationID_(locationID), elements_(std::move(elements)) {}
  const std::vector<HidElement>& Elements() const override { return elements_; }
  bool Open() override { return true; }
  void Close() override {}
  std::unique_ptr<HidQueue> AllocQueue() override {
    auto state = std::make_shared<FakeUsbHost::QueueState>();
    state->locationID = locationID_;
    host_.queues_.push_back(state);
    return std::make_unique<FakeHidQueue>(state);
  }

 private:
  FakeUsbHost& host_;
  uint32_t locationID_;
  std::vector<HidElement> elements_;
};

bool FakeUsbHost::Start(std::function<void(const UsbDeviceInfo&)> onArrived,
                        std::function<void(uint32_t locationID)> onRemoved) {
  onArrived_ = std::move(onArrived);
  onRemoved_ = std::move(onRemoved);
  running_ = true;
  std::vector<UsbDeviceInfo> present;
  for (const auto& [loc, dev] : devices_) present.push_back(dev.info);
  for (const auto& info : present)
    if (onArrived_) onArrived_(info);
  return true;
}

void FakeUsbHost::Stop() {
  running_ = false;
  onArrived_ = nullptr;
  onRemoved_ = nullptr;
}

std::unique_ptr<UsbDevice> FakeUsbHost::CreateDevice(uint32_t locationID) {
  auto it = devices_.find(locationID);
  if (it == devices_.end()) return nullptr;
  return std::make_unique<FakeUsbDevice>(*this, it->second.info);
}

std::unique_ptr<HidDevice> FakeUsbHost::FindHidDevice(uint16_t vendor, uint16_t product, uint32_t locationID) {
  auto it = devices_.find(locationID);
  if (it == devices_.end() || !it->second.hid) return nullptr;
  const UsbDeviceInfo& info = it->second.info;
  if (info.vendorID != vendor || info.productID != product) return nullptr;
  return std::make_unique<FakeHidDevice>(*this, locationID, *it->second.hid);
}

void FakeUsbHost::Plug(const UsbDeviceInfo& info, std::optional<std::vector<HidElement>> hidElements) {
  devices_[info.locationID] = Device{info, std::move(hidElements), std::nullopt};
  if (running_ && onArrived_) onArrived_(info);
}

void FakeUsbHost::PlugKernelTablet(const UsbDeviceInfo& info, const KernelTabletFacts& facts,
                                   std::vector<HidElement> elements) {
  devices_[info.locationID] = Device{info, std::move(elements), facts};
  if (running_ && onArrived_) onArrived_(info);
}

std::optional<KernelTabletFacts> FakeUsbHost::KernelTablet(uint32_t locationID) const {
  auto it = devices_.find(locationID);
  return it == devices_.end() ? std::nullopt : it->second.kernelTablet;
}

void FakeUsbHost::Unplug(uint32_t locationID) {
  if (devices_.erase(locationID) == 0) return;
  // The device's queues go silent with it.
  for (auto& q : queues_)
    if (q->locationID == locationID) q->values.clear();
  if (running_ && onRemoved_) onRemoved_(locationID);
}

void FakeUsbHost::Deliver(uint32_t locationID, const std::vector<HidValue>& values) {
  // Drop queues that their owners released.
  queues_.erase(std::remove_if(queues_.begin(), queues_.end(), [](const auto& q) { return q.use_count() == 1; }),
                queues_.end());
  std::vector<std::shared_ptr<QueueState>> woken;
  for (auto& q : queues_) {
    if (q->locationID != locationID || !q->started) continue;
    bool any = false;
    for (const HidValue& v : values) {
      if (std::find(q->cookies.begin(), q->cookies.end(), v.cookie) == q->cookies.end()) continue;
      q->values.push_back(v);
      any = true;
    }
    if (any) woken.push_back(q);
  }
  for (auto& q : woken)
    if (q->started && q->callback) {
      auto cb = q->callback;
      cb();
    }
}

size_t FakeUsbHost::OpenQueues() const {
  size_t n = 0;
  for (const auto& q : queues_)
    if (q.use_count() > 1 && q->started) ++n;
  return n;
}
