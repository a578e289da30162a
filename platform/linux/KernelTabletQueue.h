#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "EvdevNode.h"
#include "FdWatcher.h"
#include "KernelTabletTranslation.h"
#include "UsbHost.h"

// A value queue over the evdev nodes of one kernel-driven tablet (pen node, and pad node where
// there is one). Each time a node is readable, its waiting events are read through libevdev,
// translated into the reports of the tablet's element layout, filtered by the added cookies
// and queued; then the callback runs once. Buffers are sized at Create: reading allocates
// nothing. At most kMaxEventsPerWake events are read per wake-up (the node stays readable).
// Values that find the queue full are lost. Where the translation cuts its output, the
// callback runs for what is queued before the rest is queued. A node that fails (the device
// went away) is no longer watched. The queue keeps its nodes, and so their grab, for as long as it lives.
class KernelTabletQueue : public HidQueue {
 public:
  static constexpr int kMaxEventsPerWake = 512;
  struct Node {
    std::shared_ptr<EvdevNode> node;
    KernelTabletTranslation::Node kind;
  };

  KernelTabletQueue(FdWatcher& watcher, std::vector<Node> nodes, const KernelTabletTranslation& translation);
  ~KernelTabletQueue() override;

  bool Create(uint32_t depth) override;
  bool AddElement(uint32_t cookie) override;
  void SetCallback(std::function<void()> callback) override;
  bool Start() override;
  void Stop() override;
  bool GetNextEvent(HidValue& out) override;

 private:
  void OnReadable(size_t index);
  // False when the callback destroyed the queue.
  bool Feed(KernelTabletTranslation::Node kind, const EvdevEvent& event);
  bool Deliver();

  FdWatcher& watcher_;
  std::vector<Node> nodes_;
  std::vector<bool> failed_;
  KernelTabletTranslation translation_;
  KernelTabletTranslation::Output out_;
  std::vector<HidValue> ring_;
  size_t head_ = 0;
  size_t count_ = 0;
  std::array<bool, KernelTabletTranslation::kCookies> wanted_{};
  std::function<void()> callback_;
  bool started_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
