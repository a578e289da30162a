#include "TreeWatch.h"

#include <sys/inotify.h>

#include <cerrno>

namespace {
constexpr uint32_t kMask = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM |
                           IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
}

TreeWatch::TreeWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

void TreeWatch::Watch(const std::string& directory) {
  if (!fd_ || ::inotify_add_watch(fd_.Get(), directory.c_str(), kMask | IN_ONLYDIR) < 0) blind_ = true;
}

bool TreeWatch::Changed() {
  bool changed = blind_;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = fd_ ? ::read(fd_.Get(), buffer, sizeof buffer) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    changed = true;
  }
  return changed;
}
