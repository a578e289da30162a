#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <vector>

#include "FakeUsbHost.h"
#include "HidReportDescriptor.h"
#include "HidrawQueue.h"
#include "UniqueFd.h"
#include "UsbHost.h"

// A hidraw node stand-in: a packet socket pair hands over one report per read, as hidraw
// does. Send() writes a report into one end; the device's queues are the real hidraw
// queues (descriptor layouts, decoding) reading the other.
class SocketHidDevice : public HidDevice {
 public:
  SocketHidDevice(FdWatcher& watcher, std::shared_ptr<const HidReportDescriptor> descriptor)
      : watcher_(watcher), descriptor_(std::move(descriptor)) {
    int fds[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) == 0) {
      node_ = std::make_shared<UniqueFd>(fds[0]);
      sender_ = std::make_shared<UniqueFd>(fds[1]);
    }
  }
  // The reading end, as the event loop watches it.
  int Node() const { return node_ ? node_->Get() : -1; }
  bool Send(const uint8_t* report, size_t size) const {
    return sender_ && ::write(sender_->Get(), report, size) == static_cast<ssize_t>(size);
  }
  bool Send(const std::vector<uint8_t>& report) const { return Send(report.data(), report.size()); }
  // The device gone: the reader sees the end of its node.
  void Hangup() { sender_.reset(); }

  const std::vector<HidElement>& Elements() const override { return descriptor_->elements; }
  bool Open() override { return node_ != nullptr; }
  void Close() override {}
  std::unique_ptr<HidQueue> AllocQueue() override {
    return std::make_unique<HidrawQueue>(watcher_, std::vector<HidrawSource>{{node_, descriptor_}});
  }

 private:
  FdWatcher& watcher_;
  std::shared_ptr<const HidReportDescriptor> descriptor_;
  std::shared_ptr<UniqueFd> node_;
  std::shared_ptr<UniqueFd> sender_;
};

// The bus of the fakes, except that the tablets added here read their reports from socket
// pairs through the hidraw queue (see SocketHidDevice).
class SocketUsbHost : public FakeUsbHost {
 public:
  explicit SocketUsbHost(FdWatcher& watcher) : watcher_(watcher) {}
  // Plugs a tablet whose element tree and reports are the descriptor's.
  SocketHidDevice& Add(const UsbDeviceInfo& info, std::shared_ptr<const HidReportDescriptor> descriptor) {
    auto& node = nodes_[info.locationID];
    node = std::make_shared<SocketHidDevice>(watcher_, descriptor);
    Plug(info, descriptor->elements);
    return *node;
  }
  std::unique_ptr<HidDevice> FindHidDevice(uint16_t vendor, uint16_t product, uint32_t location) override {
    auto it = nodes_.find(location);
    if (it == nodes_.end()) return FakeUsbHost::FindHidDevice(vendor, product, location);
    // The caller owns what it gets; the node itself stays with the bus.
    struct Handle : HidDevice {
      std::shared_ptr<SocketHidDevice> node;
      const std::vector<HidElement>& Elements() const override { return node->Elements(); }
      bool Open() override { return node->Open(); }
      void Close() override {}
      std::unique_ptr<HidQueue> AllocQueue() override { return node->AllocQueue(); }
    };
    auto handle = std::make_unique<Handle>();
    handle->node = it->second;
    return handle;
  }

 private:
  FdWatcher& watcher_;
  std::map<uint32_t, std::shared_ptr<SocketHidDevice>> nodes_;
};
