#include "WlrActiveWindow.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "WaylandEvents.h"

namespace {

// The newest version this file's listeners know; a newer compositor speaks this one to us.
constexpr uint32_t kManagerVersion = 3;
// Start-up waits at most this long for the compositor's answers.
constexpr int kStartTimeoutMs = 3000;
// app_ids are cut here, as X11 class names are: enough for any real one.
constexpr size_t kMaxAppId = 1024;

void Ignore(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void IgnoreOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void IgnoreParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

}  // namespace

// One toplevel: what the compositor has said, and what it has made final with done.
struct WlrActiveWindow::Toplevel {
  WlrActiveWindow* owner = nullptr;
  WlrToplevelHandlePtr handle;
  std::string appId, pendingAppId;
  bool activated = false, pendingActivated = false;
};

const wl_registry_listener WlrActiveWindow::kRegistryListener = {&WlrActiveWindow::OnGlobal,
                                                                 &WlrActiveWindow::OnGlobalRemove};
const zwlr_foreign_toplevel_manager_v1_listener WlrActiveWindow::kManagerListener = {&WlrActiveWindow::OnToplevel,
                                                                                     &WlrActiveWindow::OnFinished};
const zwlr_foreign_toplevel_handle_v1_listener WlrActiveWindow::kToplevelListener = {
    &Ignore,  // title
    &WlrActiveWindow::OnAppId,
    &IgnoreOutput,  // output_enter
    &IgnoreOutput,  // output_leave
    &WlrActiveWindow::OnState,
    &WlrActiveWindow::OnDone,
    &WlrActiveWindow::OnClosed,
    &IgnoreParent,
};

WlrActiveWindow::WlrActiveWindow(FdWatcher& watcher, Clock& clock, Log& log, std::string display)
    : watcher_(watcher),
      display_(std::move(display)),
      comings_(log, clock, "Front application: the Wayland compositor's comings and goings"),
      socket_(watcher, clock, display_, [this] { return TakeUp(); }) {}

WlrActiveWindow::~WlrActiveWindow() {
  if (watchedFd_ >= 0) watcher_.Unwatch(watchedFd_);
}

int WlrActiveWindow::Fd() const { return connection_ ? wl_display_get_fd(connection_.get()) : -1; }

bool WlrActiveWindow::Open(WaylandDisplayPtr connection) {
  connection_ = std::move(connection);
  noCompositor_ = !connection_;
  if (!connection_) return false;
  managerName_ = 0;
  registry_.reset(wl_display_get_registry(connection_.get()));
  wl_registry_add_listener(registry_.get(), &kRegistryListener, this);
  return true;
}

void WlrActiveWindow::Bind() {
  manager_.reset(static_cast<zwlr_foreign_toplevel_manager_v1*>(
      wl_registry_bind(registry_.get(), managerName_, &zwlr_foreign_toplevel_manager_v1_interface,
                       std::min(managerVersion_, kManagerVersion))));
  zwlr_foreign_toplevel_manager_v1_add_listener(manager_.get(), &kManagerListener, this);
}

bool WlrActiveWindow::WatchConnection() {
  const int fd = wl_display_get_fd(connection_.get());
  if (!watcher_.Watch(fd, [this] { ReadEvents(); })) return false;
  watchedFd_ = fd;
  return true;
}

bool WlrActiveWindow::Start(std::string& why) {
  if (!Open(WaylandConnect(display_, why))) return false;
  if (!WaylandRoundTrip(connection_.get(), kStartTimeoutMs)) {
    why = "the Wayland compositor did not answer";
    Drop();
    return false;
  }
  if (managerName_ == 0) {
    why = "the compositor offers no zwlr_foreign_toplevel_manager_v1";
    Drop();
    return false;
  }
  Bind();
  // The existing toplevels, and their states, before the first tick asks.
  if (!WaylandRoundTrip(connection_.get(), kStartTimeoutMs)) {
    why = "the Wayland compositor did not answer";
    Drop();
    return false;
  }
  if (!WatchConnection()) {
    why = "cannot watch the Wayland connection";
    Drop();
    return false;
  }
  live_ = true;
  return true;
}

bool WlrActiveWindow::Await(std::string& why) { return !connection_ && socket_.Start(why); }

bool WlrActiveWindow::Current(ActiveWindowNames& names) {
  if (!live_ || !active_) return false;
  names.appId = active_->appId;
  return true;
}

void WlrActiveWindow::ReadEvents() {
  wl_display* d = connection_.get();
  if (!d) return;
  if (WaylandReadEvents(d)) {
    // Not from inside the dispatch, which still used the connection.
    if (useless_) {
      Drop();
      socket_.Wait();
    }
    return;
  }
  const int error = wl_display_get_error(d);
  const bool wasLive = live_;
  Drop();
  std::string why;
  const bool waiting = socket_.Start(why);
  // A greeting cut short (the compositor went again, or was not ready) is only tried again.
  if (!wasLive) return;
  comings_.Write(Log::Sink::System, "Front application: the Wayland connection was lost (" +
                                        std::string(std::strerror(error ? error : EPIPE)) +
                                        "); no application in front from now on" +
                                        (waiting ? ", until a compositor is back on its socket" : " (" + why + ")"));
}

bool WlrActiveWindow::TakeUp() {
  Drop();
  std::string why;
  if (!Open(WaylandConnectNow(socket_.Path(), why))) return false;
  if (!WatchConnection()) {
    Drop();
    return false;
  }
  greeting_ = 0;
  sync_.reset(wl_display_sync(connection_.get()));
  wl_callback_add_listener(sync_.get(), &kSyncListener, this);
  wl_display_flush(connection_.get());
  return true;
}

const wl_callback_listener WlrActiveWindow::kSyncListener = {
    [](void* data, wl_callback*, uint32_t) { static_cast<WlrActiveWindow*>(data)->Synced(); }};

void WlrActiveWindow::Synced() {
  sync_.reset();
  if (++greeting_ == 1) {
    if (managerName_ == 0) {
      useless_ = true;
      comings_.Write(Log::Sink::System,
                     "Front application: the Wayland compositor back on its socket offers no "
                     "zwlr_foreign_toplevel_manager_v1; no application in front");
      return;
    }
    Bind();
    // The existing toplevels, and their states.
    sync_.reset(wl_display_sync(connection_.get()));
    wl_callback_add_listener(sync_.get(), &kSyncListener, this);
    return;
  }
  live_ = true;
  socket_.Stop();
  comings_.Write(
      Log::Sink::System,
      "Front application: a Wayland compositor has come on its socket; from its foreign-toplevel list now (" +
          std::string(active_ ? "\"" + active_->appId + "\" in front" : "no window has the focus") + ")");
}

void WlrActiveWindow::Drop() {
  if (watchedFd_ >= 0) watcher_.Unwatch(watchedFd_);
  watchedFd_ = -1;
  live_ = false;
  useless_ = false;
  active_ = nullptr;
  sync_.reset();
  toplevels_.clear();
  manager_.reset();
  registry_.reset();
  connection_.reset();
}

void WlrActiveWindow::Forget(Toplevel* toplevel) {
  if (active_ == toplevel) active_ = nullptr;
  std::erase_if(toplevels_, [toplevel](const std::unique_ptr<Toplevel>& t) { return t.get() == toplevel; });
}

void WlrActiveWindow::OnGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
  auto* self = static_cast<WlrActiveWindow*>(data);
  if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 && self->managerName_ == 0) {
    self->managerName_ = name;
    self->managerVersion_ = version;
  }
}

void WlrActiveWindow::OnGlobalRemove(void*, wl_registry*, uint32_t) {}

void WlrActiveWindow::OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
  auto* self = static_cast<WlrActiveWindow*>(data);
  auto toplevel = std::make_unique<Toplevel>();
  toplevel->owner = self;
  toplevel->handle.reset(handle);
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener, toplevel.get());
  self->toplevels_.push_back(std::move(toplevel));
}

void WlrActiveWindow::OnFinished(void* data, zwlr_foreign_toplevel_manager_v1*) {
  // The compositor has destroyed the manager; the handles it sent stay valid until closed.
  static_cast<WlrActiveWindow*>(data)->manager_.reset();
}

void WlrActiveWindow::OnAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
  auto* toplevel = static_cast<Toplevel*>(data);
  toplevel->pendingAppId.assign(appId ? appId : "", 0, kMaxAppId);
}

void WlrActiveWindow::OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* state) {
  auto* toplevel = static_cast<Toplevel*>(data);
  toplevel->pendingActivated = false;
  const auto* values = static_cast<const uint32_t*>(state->data);
  for (size_t i = 0; i < state->size / sizeof(uint32_t); ++i)
    if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) toplevel->pendingActivated = true;
}

void WlrActiveWindow::OnDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
  auto* toplevel = static_cast<Toplevel*>(data);
  WlrActiveWindow* self = toplevel->owner;
  toplevel->appId = toplevel->pendingAppId;
  toplevel->activated = toplevel->pendingActivated;
  if (toplevel->activated)
    self->active_ = toplevel;
  else if (self->active_ == toplevel)
    self->active_ = nullptr;
}

void WlrActiveWindow::OnClosed(void* data, zwlr_foreign_toplevel_handle_v1*) {
  auto* toplevel = static_cast<Toplevel*>(data);
  toplevel->owner->Forget(toplevel);
}
