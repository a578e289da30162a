#include "WaylandLink.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "WaylandEvents.h"

const wl_callback_listener WaylandLink::kSyncListener = {
    [](void* data, wl_callback*, uint32_t) { static_cast<WaylandLink*>(data)->Answered(); }};

WaylandLink::WaylandLink(Owner& owner, Log& log, std::string display, std::string topic)
    : owner_(owner), log_(log), display_(std::move(display)), topic_(std::move(topic)) {}

// The owner's objects on the connection went with the owner, before this.
WaylandLink::~WaylandLink() {
  if (watchedFd_ >= 0) watcher_->Unwatch(watchedFd_);
}

int WaylandLink::Fd() const { return connection_ ? wl_display_get_fd(connection_.get()) : -1; }

bool WaylandLink::Open(WaylandDisplayPtr connection) {
  connection_ = std::move(connection);
  noCompositor_ = !connection_;
  if (!connection_) return false;
  owner_.Opened(connection_.get());
  return true;
}

bool WaylandLink::Connect(std::string& why) { return live_ = Open(WaylandConnect(display_, why)); }

void WaylandLink::Setup(FdWatcher& watcher, Clock& clock) {
  watcher_ = &watcher;
  if (!comings_) comings_.emplace(log_, clock, topic_);
  if (!socket_) socket_.emplace(watcher, clock, display_, [this] { return TakeUp(); });
}

bool WaylandLink::Follow(FdWatcher& watcher, Clock& clock) {
  if (!connection_) return false;
  Setup(watcher, clock);
  if (!Watch()) return false;
  // What came while nobody listened.
  wl_display_dispatch_pending(connection_.get());
  wl_display_flush(connection_.get());
  return true;
}

bool WaylandLink::Await(FdWatcher& watcher, Clock& clock, std::string& why) {
  if (connection_) return false;
  Setup(watcher, clock);
  return socket_->Start(why);
}

bool WaylandLink::Watch() {
  const int fd = wl_display_get_fd(connection_.get());
  if (!watcher_->Watch(fd, [this] { ReadEvents(); })) return false;
  watchedFd_ = fd;
  return true;
}

void WaylandLink::Drop() {
  if (watchedFd_ >= 0) watcher_->Unwatch(watchedFd_);
  watchedFd_ = -1;
  live_ = false;
  useless_ = false;
  sync_.reset();
  if (connection_) owner_.Dropped();
  connection_.reset();
}

void WaylandLink::Say(const std::string& line) {
  if (comings_)
    comings_->Write(Log::Sink::System, line);
  else
    log_.Write(Log::Sink::System, line);
}

void WaylandLink::ReadEvents() {
  wl_display* d = connection_.get();
  if (!d) return;
  if (WaylandReadEvents(d)) {
    // Not from inside the dispatch, which still used the connection.
    if (useless_) {
      Drop();
      socket_->Wait();
    }
    return;
  }
  const int error = wl_display_get_error(d);
  const bool wasLive = live_;
  Drop();
  std::string why;
  const bool waiting = socket_->Start(why);
  // A greeting cut short (the compositor went again, or was not ready) is only tried again.
  if (wasLive) owner_.Lost(std::strerror(error ? error : EPIPE), waiting, why);
}

bool WaylandLink::TakeUp() {
  Drop();
  std::string why;
  if (!Open(WaylandConnectNow(socket_->Path(), why))) return false;
  if (!Watch()) {
    Drop();
    return false;
  }
  answers_ = 0;
  Ask();
  return true;
}

void WaylandLink::Ask() {
  sync_.reset(wl_display_sync(connection_.get()));
  wl_callback_add_listener(sync_.get(), &kSyncListener, this);
  wl_display_flush(connection_.get());
}

void WaylandLink::Answered() {
  sync_.reset();
  switch (owner_.Greeted(++answers_)) {
    case Greeting::AskAgain:
      Ask();
      break;
    case Greeting::Done:
      live_ = true;
      socket_->Stop();
      owner_.TakenUp();
      break;
    case Greeting::Useless:
      useless_ = true;
      break;
  }
}
