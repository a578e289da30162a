#include "WaylandDisplays.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "WaylandEvents.h"

namespace {
// Versions whose events this file knows: wl_output 2 brings done, xdg_output 2 its own done.
constexpr uint32_t kOutputVersion = 2;
constexpr uint32_t kManagerVersion = 2;
constexpr int kStartTimeoutMs = 3000;

void IgnoreGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {
}
void IgnoreMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void IgnoreScale(void*, wl_output*, int32_t) {}
void IgnoreText(void*, zxdg_output_v1*, const char*) {}
}  // namespace

// One output: what xdg-output has said, and what it made final with done.
struct WaylandDisplays::Output {
  WaylandDisplays* owner = nullptr;
  uint32_t name = 0;  // the registry's
  WaylandOutputPtr output;
  XdgOutputPtr xdg;
  CGRectF pending{}, current{};
  bool known = false;
};

const wl_registry_listener WaylandDisplays::kRegistryListener = {&WaylandDisplays::OnGlobal,
                                                                 &WaylandDisplays::OnGlobalRemove};

namespace {
void OutputDone(WaylandDisplays::Output* output);

const wl_output_listener kOutputListener = {&IgnoreGeometry,
                                            &IgnoreMode,
                                            [](void* data, wl_output*) { OutputDone(static_cast<WaylandDisplays::Output*>(data)); },
                                            &IgnoreScale,
                                            nullptr,
                                            nullptr};

const zxdg_output_v1_listener kXdgOutputListener = {
    [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
      auto* o = static_cast<WaylandDisplays::Output*>(data);
      o->pending.x = static_cast<float>(x);
      o->pending.y = static_cast<float>(y);
    },
    [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
      auto* o = static_cast<WaylandDisplays::Output*>(data);
      o->pending.width = static_cast<float>(width);
      o->pending.height = static_cast<float>(height);
    },
    [](void* data, zxdg_output_v1*) { OutputDone(static_cast<WaylandDisplays::Output*>(data)); },
    &IgnoreText,  // name
    &IgnoreText,  // description
};
}  // namespace

WaylandDisplays::WaylandDisplays(Log& log, std::string display) : log_(log), display_(std::move(display)) {}

WaylandDisplays::~WaylandDisplays() {
  if (watchedFd_ >= 0) watcher_->Unwatch(watchedFd_);
}

int WaylandDisplays::Fd() const { return connection_ ? wl_display_get_fd(connection_.get()) : -1; }

bool WaylandDisplays::Open(WaylandDisplayPtr connection) {
  connection_ = std::move(connection);
  noCompositor_ = !connection_;
  if (!connection_) return false;
  registry_.reset(wl_display_get_registry(connection_.get()));
  wl_registry_add_listener(registry_.get(), &kRegistryListener, this);
  return true;
}

bool WaylandDisplays::Connect(std::string& why) {
  if (!Open(WaylandConnect(display_, why))) return false;
  // The globals, then each output's layout.
  if (!WaylandRoundTrip(connection_.get(), kStartTimeoutMs) || !WaylandRoundTrip(connection_.get(), kStartTimeoutMs)) {
    why = "the Wayland compositor did not answer";
    Drop();
    return false;
  }
  if (!manager_) {
    why = "the compositor offers no zxdg_output_manager_v1";
    Drop();
    return false;
  }
  live_ = true;
  Changed();
  return true;
}

void WaylandDisplays::Follow(FdWatcher& watcher, Clock& clock) {
  watcher_ = &watcher;
  if (!comings_) comings_.emplace(log_, clock, "Displays: the Wayland compositor's comings and goings");
  if (!socket_) socket_.emplace(watcher, clock, display_, [this] { return TakeUp(); });
}

bool WaylandDisplays::Listen(FdWatcher& watcher, Clock& clock) {
  if (!connection_) return false;
  Follow(watcher, clock);
  if (!WatchConnection()) return false;
  // What came while nobody listened.
  wl_display_dispatch_pending(connection_.get());
  wl_display_flush(connection_.get());
  return true;
}

bool WaylandDisplays::Await(FdWatcher& watcher, Clock& clock, std::vector<CGRectF> meanwhile, std::string& why) {
  if (connection_) return false;
  Follow(watcher, clock);
  layout_ = std::move(meanwhile);
  return socket_->Start(why);
}

bool WaylandDisplays::WatchConnection() {
  const int fd = wl_display_get_fd(connection_.get());
  if (!watcher_->Watch(fd, [this] { ReadEvents(); })) return false;
  watchedFd_ = fd;
  return true;
}

std::vector<CGRectF> WaylandDisplays::ActiveDisplays() const { return layout_; }

void WaylandDisplays::OnChange(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

void WaylandDisplays::ReadEvents() {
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
  if (!wasLive) return;
  comings_->Write(Log::Sink::System, "Displays: the Wayland compositor is gone (" +
                                         std::string(std::strerror(error ? error : EPIPE)) +
                                         "); the last layout of the displays stays" +
                                         (waiting ? ", until a compositor is back on its socket" : " (" + why + ")"));
}

bool WaylandDisplays::TakeUp() {
  Drop();
  std::string why;
  if (!Open(WaylandConnectNow(socket_->Path(), why))) return false;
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

const wl_callback_listener WaylandDisplays::kSyncListener = {
    [](void* data, wl_callback*, uint32_t) { static_cast<WaylandDisplays*>(data)->Synced(); }};

void WaylandDisplays::Synced() {
  sync_.reset();
  if (++greeting_ == 1) {
    if (!manager_) {
      useless_ = true;
      comings_->Write(Log::Sink::System,
                      "Displays: the Wayland compositor back on its socket offers no zxdg_output_manager_v1; the "
                      "last layout of the displays stays");
      return;
    }
    // The outputs' layout, asked for with the globals, comes before this answer.
    sync_.reset(wl_display_sync(connection_.get()));
    wl_callback_add_listener(sync_.get(), &kSyncListener, this);
    return;
  }
  live_ = true;
  socket_->Stop();
  Changed();
  std::string sizes;
  for (const CGRectF& r : layout_)
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(static_cast<int>(r.width)) + "x" +
             std::to_string(static_cast<int>(r.height));
  comings_->Write(Log::Sink::System,
                  "Displays: a Wayland compositor has come on its socket; the layout of the displays follows it (" +
                      (sizes.empty() ? std::string("no output yet") : sizes) + ")");
}

void WaylandDisplays::Drop() {
  if (watchedFd_ >= 0) watcher_->Unwatch(watchedFd_);
  watchedFd_ = -1;
  live_ = false;
  useless_ = false;
  sync_.reset();
  outputs_.clear();
  manager_.reset();
  registry_.reset();
  connection_.reset();
}

void WaylandDisplays::Track(Output& output) {
  if (!manager_ || output.xdg) return;
  output.xdg.reset(zxdg_output_manager_v1_get_xdg_output(manager_.get(), output.output.get()));
  zxdg_output_v1_add_listener(output.xdg.get(), &kXdgOutputListener, &output);
}

void WaylandDisplays::Changed() {
  // A compositor being taken up has its say once it has said all.
  if (!live_) return;
  std::vector<CGRectF> layout;
  for (const auto& output : outputs_)
    if (output->known) layout.push_back(output->current);
  // Origin at the main display's top-left corner, as the event service counts.
  if (!layout.empty()) {
    const CGRectF main = layout.front();
    for (CGRectF& r : layout) {
      r.x -= main.x;
      r.y -= main.y;
    }
  }
  if (layout == layout_) return;
  layout_ = std::move(layout);
  // A handler may add another.
  auto handlers = handlers_;
  for (auto& h : handlers) h();
}

namespace {
void OutputDone(WaylandDisplays::Output* output) {
  // Both wl_output.done and xdg_output.done end a set of changes; the size is the sign that
  // xdg-output has spoken.
  if (output->pending.width <= 0 || output->pending.height <= 0) return;
  output->current = output->pending;
  output->known = true;
  output->owner->OutputChanged();
}
}  // namespace

void WaylandDisplays::OutputChanged() { Changed(); }

void WaylandDisplays::OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                               uint32_t version) {
  auto* self = static_cast<WaylandDisplays*>(data);
  if (std::strcmp(interface, wl_output_interface.name) == 0) {
    if (version < kOutputVersion) return;
    auto output = std::make_unique<Output>();
    output->owner = self;
    output->name = name;
    output->output.reset(
        static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, kOutputVersion)));
    wl_output_add_listener(output->output.get(), &kOutputListener, output.get());
    self->Track(*output);
    self->outputs_.push_back(std::move(output));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && !self->manager_) {
    self->manager_.reset(static_cast<zxdg_output_manager_v1*>(
        wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, std::min(version, kManagerVersion))));
    for (auto& output : self->outputs_) self->Track(*output);
  }
}

void WaylandDisplays::OnGlobalRemove(void* data, wl_registry*, uint32_t name) {
  auto* self = static_cast<WaylandDisplays*>(data);
  const size_t before = self->outputs_.size();
  std::erase_if(self->outputs_, [name](const std::unique_ptr<Output>& o) { return o->name == name; });
  if (self->outputs_.size() != before) self->Changed();
}
