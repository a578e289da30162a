#include "HidrawHidDevice.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "HidrawQueue.h"

HidrawHidDevice::HidrawHidDevice(FdWatcher& watcher, Log& log, std::vector<HidrawNode> nodes)
    : watcher_(watcher), log_(log), nodes_(std::move(nodes)), fds_(nodes_.size()) {
  for (const HidrawNode& node : nodes_)
    if (node.descriptor)
      elements_.insert(elements_.end(), node.descriptor->elements.begin(), node.descriptor->elements.end());
}

bool HidrawHidDevice::Open() {
  bool any = false;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (!fds_[i]) {
      auto fd = std::make_shared<UniqueFd>(::open(nodes_[i].devnode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      if (!*fd) {
        log_.Write(Log::Sink::System, "cannot read " + nodes_[i].devnode + ": " + std::strerror(errno));
        continue;
      }
      fds_[i] = std::move(fd);
    }
    any = true;
  }
  if (any && grabs_.empty()) {
    for (const HidrawNode& node : nodes_) {
      for (const std::string& devnode : node.evdevNodes) {
        std::string error;
        EvdevGrab grab(devnode, error);
        if (grab.Held())
          grabs_.push_back(std::move(grab));
        else
          log_.Write(Log::Sink::System, "cannot take the kernel's input node " + error +
                                            ": the desktop may see the tablet twice");
      }
    }
  }
  return any;
}

void HidrawHidDevice::Close() {
  grabs_.clear();
  for (auto& fd : fds_) fd.reset();
}

std::unique_ptr<HidQueue> HidrawHidDevice::AllocQueue() {
  std::vector<HidrawSource> sources;
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (fds_[i]) sources.push_back(HidrawSource{fds_[i], nodes_[i].descriptor});
  return std::make_unique<HidrawQueue>(watcher_, std::move(sources));
}
