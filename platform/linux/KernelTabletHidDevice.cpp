#include "KernelTabletHidDevice.h"

#include <cerrno>
#include <cstring>

#include "KernelTabletQueue.h"

KernelTabletHidDevice::KernelTabletHidDevice(FdWatcher& watcher, Log& log, std::string penNode, std::string padNode,
                                             const KernelTabletTranslation& translation)
    : watcher_(watcher),
      log_(log),
      penPath_(std::move(penNode)),
      padPath_(std::move(padNode)),
      translation_(translation),
      elements_(KernelTabletTranslation::Elements()) {}

std::shared_ptr<EvdevNode> KernelTabletHidDevice::OpenAndGrab(const std::string& path) {
  if (path.empty()) return nullptr;
  std::shared_ptr<EvdevNode> node = EvdevNode::Open(path);
  if (!node) {
    log_.Write(Log::Sink::System, "cannot read " + path + ": " + std::strerror(errno) +
                                      "; install the udev rule 70-tablet-suite.rules to give this user access");
    return nullptr;
  }
  if (!node->Grab())
    log_.Write(Log::Sink::System, "cannot take " + path + " for the agent alone (another program holds it): " +
                                      "the desktop sees its events too");
  return node;
}

bool KernelTabletHidDevice::Open() {
  if (!pen_) pen_ = OpenAndGrab(penPath_);
  if (!pad_) pad_ = OpenAndGrab(padPath_);
  return pen_ != nullptr;
}

void KernelTabletHidDevice::Close() {
  pen_.reset();
  pad_.reset();
}

std::unique_ptr<HidQueue> KernelTabletHidDevice::AllocQueue() {
  std::vector<KernelTabletQueue::Node> nodes;
  if (pen_) nodes.push_back({pen_, KernelTabletTranslation::Node::Pen});
  if (pad_) nodes.push_back({pad_, KernelTabletTranslation::Node::Pad});
  if (nodes.empty()) return nullptr;
  return std::make_unique<KernelTabletQueue>(watcher_, std::move(nodes), translation_);
}
