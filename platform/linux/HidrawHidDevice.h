#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FdWatcher.h"
#include "HidReportDescriptor.h"
#include "EvdevGrab.h"
#include "Log.h"
#include "UniqueFd.h"
#include "UsbHost.h"

// One HID interface of a USB device: its hidraw node and what its descriptor says.
struct HidrawNode {
  std::string devnode;
  uint8_t interfaceNumber = 0;
  std::shared_ptr<const HidReportDescriptor> descriptor;
  std::vector<std::string> evdevNodes;  // the kernel's own input nodes for this interface
};

// The HID side of one USB device over its hidraw nodes, one per HID interface. The element
// tree is every interface's tree in interface order; cookies are unique across them (each
// interface's descriptor numbers on from the one before). Queues keep the nodes they read
// open even after Close. While open, the kernel's own evdev nodes of the device are grabbed,
// so that only the driver's virtual devices move the desktop.
class HidrawHidDevice : public HidDevice {
 public:
  HidrawHidDevice(FdWatcher& watcher, Log& log, std::vector<HidrawNode> nodes);
  const std::vector<HidElement>& Elements() const override { return elements_; }
  // Opens every node for reading, without exclusive use; true when at least one opened.
  // Grabs the kernel's evdev nodes of the device as well (a refusal is logged, not fatal).
  bool Open() override;
  void Close() override;
  std::unique_ptr<HidQueue> AllocQueue() override;

 private:
  FdWatcher& watcher_;
  Log& log_;
  std::vector<HidrawNode> nodes_;
  std::vector<std::shared_ptr<UniqueFd>> fds_;  // parallel to nodes_, empty while closed
  std::vector<HidElement> elements_;
  std::vector<EvdevGrab> grabs_;  // held while open
};
