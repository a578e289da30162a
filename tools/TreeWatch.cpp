#include "TreeWatch.h"

#include <sys/inotify.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {
constexpr uint32_t kMask = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM |
                           IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
}

TreeWatch::TreeWatch(std::string root) : root_(std::move(root)), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

void TreeWatch::Watch(const std::string& directory) {
  if (!fd_) return;
  const int wd = ::inotify_add_watch(fd_.Get(), directory.c_str(), kMask | IN_ONLYDIR);
  if (wd >= 0 && directory == root_) rootWatch_ = wd;
}

bool TreeWatch::Changed() {
  bool changed = rootWatch_ < 0;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd_.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    changed = true;
    for (ssize_t at = 0; at < n;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      if (event.wd == rootWatch_ && (event.mask & IN_IGNORED)) rootWatch_ = -1;
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  return changed;
}
