#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EvdevNode.h"
#include "FdWatcher.h"
#include "KernelTabletTranslation.h"
#include "Log.h"
#include "UsbHost.h"

// The HID side of a kernel-driven tablet: the element layout of its evdev translation over
// its pen node and pad node. Open opens and grabs the nodes, so that while the agent holds
// the tablet the desktop sees only the agent's virtual pen; the nodes close, and the grab
// ends, when the device and every queue of it are gone.
class KernelTabletHidDevice : public HidDevice {
 public:
  KernelTabletHidDevice(FdWatcher& watcher, Log& log, std::string penNode, std::string padNode,
                        const KernelTabletTranslation& translation);
  const std::vector<HidElement>& Elements() const override { return elements_; }
  bool Open() override;
  void Close() override;
  std::unique_ptr<HidQueue> AllocQueue() override;

 private:
  std::shared_ptr<EvdevNode> OpenAndGrab(const std::string& path);

  FdWatcher& watcher_;
  Log& log_;
  std::string penPath_, padPath_;
  KernelTabletTranslation translation_;
  std::vector<HidElement> elements_;
  std::shared_ptr<EvdevNode> pen_, pad_;
};
