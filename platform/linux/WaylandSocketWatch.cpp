#include "WaylandSocketWatch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
constexpr uint32_t kMade = IN_CREATE | IN_MOVED_TO;

// "/a/b" -> "/a" and "b"; a path without a folder lies in "/".
void Split(const std::string& path, std::string& folder, std::string& name) {
  const size_t slash = path.find_last_of('/');
  folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  name = path.substr(slash + 1);
}
}  // namespace

WaylandSocketWatch::WaylandSocketWatch(FdWatcher& watcher, Clock& clock, const std::string& display, Attempt attempt)
    : watcher_(watcher), clock_(clock), attempt_(std::move(attempt)), path_(SocketPath(display)) {
  if (path_.empty()) return;
  Split(path_, folder_, name_);
  if (folder_ != "/") Split(folder_, parent_, folderName_);
}

WaylandSocketWatch::~WaylandSocketWatch() { Stop(); }

std::string WaylandSocketWatch::SocketPath(const std::string& display) {
  std::string name = display;
  if (name.empty()) {
    const char* env = std::getenv("WAYLAND_DISPLAY");
    // libwayland's own default.
    name = env && *env ? env : "wayland-0";
  }
  if (name.front() == '/') return name;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || *runtime != '/') return {};
  return std::string(runtime) + "/" + name;
}

bool WaylandSocketWatch::Start(std::string& why) {
  if (path_.empty() || name_.empty()) {
    why = "no runtime folder ($XDG_RUNTIME_DIR) to find the Wayland socket in";
    return false;
  }
  if (!Watching()) {
    UniqueFd fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!fd) {
      why = std::string("cannot watch for the Wayland socket (") + std::strerror(errno) + ")";
      return false;
    }
    inotify_ = std::move(fd);
    parentWatch_ = parent_.empty() ? -1 : ::inotify_add_watch(inotify_.Get(), parent_.c_str(), kMade | IN_ONLYDIR);
    if (!WatchFolder() && parentWatch_ < 0) {
      why = "cannot watch " + folder_ + " (" + std::strerror(errno) + ")";
      inotify_.Reset();
      return false;
    }
    if (!watcher_.Watch(inotify_.Get(), [this] { ReadEvents(); })) {
      why = "cannot watch for the Wayland socket";
      inotify_.Reset();
      folderWatch_ = parentWatch_ = -1;
      return false;
    }
  }
  if (takenUpAt_ >= 0 && clock_.Now() - takenUpAt_ >= kGoodConnectionSeconds) tries_ = 0;
  takenUpAt_ = -1;
  Schedule();
  return true;
}

void WaylandSocketWatch::Wait() {
  tries_ = kAttempts;
  if (timer_ != 0) clock_.StopTimer(std::exchange(timer_, 0));
}

void WaylandSocketWatch::Stop() {
  if (timer_ != 0) clock_.StopTimer(std::exchange(timer_, 0));
  if (Watching()) {
    watcher_.Unwatch(inotify_.Get());
    inotify_.Reset();
    takenUpAt_ = clock_.Now();
  }
  folderWatch_ = parentWatch_ = -1;
}

bool WaylandSocketWatch::WatchFolder() {
  if (folderWatch_ < 0) folderWatch_ = ::inotify_add_watch(inotify_.Get(), folder_.c_str(), kMade | IN_ONLYDIR);
  return folderWatch_ >= 0;
}

bool WaylandSocketWatch::SocketThere() const {
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void WaylandSocketWatch::ReadEvents() {
  alignas(inotify_event) char buffer[4096];
  bool fresh = false;
  for (;;) {
    const ssize_t n = ::read(inotify_.Get(), buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      const char* name = event->len ? event->name : "";
      if (event->mask & IN_Q_OVERFLOW) {
        fresh = true;
      } else if (event->wd == folderWatch_ && (event->mask & IN_IGNORED)) {
        folderWatch_ = -1;  // the folder is gone; its parent tells when it is back
      } else if (event->wd == folderWatch_ && (event->mask & kMade) && name_ == name) {
        fresh = true;
      } else if (event->wd == parentWatch_ && (event->mask & kMade) && folderName_ == name) {
        fresh = true;
      }
    }
  }
  if (!fresh) return;
  // Made anew, by a compositor that has just started: it gets the tries afresh. The socket may
  // have come with its folder, before the folder was watched.
  WatchFolder();
  tries_ = 0;
  if (timer_ != 0) clock_.StopTimer(std::exchange(timer_, 0));
  Schedule();
}

void WaylandSocketWatch::Schedule() {
  if (timer_ != 0 || tries_ >= kAttempts || !SocketThere()) return;
  const double delay = tries_ == 0 ? 0 : kFirstRetrySeconds * std::ldexp(1.0, tries_ - 1);
  timer_ = clock_.StartTimer(delay, false, [this] {
    timer_ = 0;
    Try();
  });
}

void WaylandSocketWatch::Try() {
  if (!SocketThere()) return;
  ++tries_;
  if (!attempt_()) Schedule();
}
