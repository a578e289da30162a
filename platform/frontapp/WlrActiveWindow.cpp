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
      clock_(clock),
      link_(*this, log, std::move(display), "Front application: the Wayland compositor's comings and goings") {}

WlrActiveWindow::~WlrActiveWindow() = default;

int WlrActiveWindow::Fd() const { return link_.Fd(); }

void WlrActiveWindow::Opened(wl_display* display) {
  managerName_ = 0;
  registry_.reset(wl_display_get_registry(display));
  wl_registry_add_listener(registry_.get(), &kRegistryListener, this);
}

void WlrActiveWindow::Bind() {
  manager_.reset(static_cast<zwlr_foreign_toplevel_manager_v1*>(
      wl_registry_bind(registry_.get(), managerName_, &zwlr_foreign_toplevel_manager_v1_interface,
                       std::min(managerVersion_, kManagerVersion))));
  zwlr_foreign_toplevel_manager_v1_add_listener(manager_.get(), &kManagerListener, this);
}

bool WlrActiveWindow::Start(std::string& why) {
  if (!link_.Connect(why)) return false;
  if (!WaylandRoundTrip(link_.Display(), kStartTimeoutMs)) {
    why = "the Wayland compositor did not answer";
    link_.Drop();
    return false;
  }
  if (managerName_ == 0) {
    why = "the compositor offers no zwlr_foreign_toplevel_manager_v1";
    link_.Drop();
    return false;
  }
  Bind();
  // The existing toplevels, and their states, before the first tick asks.
  if (!WaylandRoundTrip(link_.Display(), kStartTimeoutMs)) {
    why = "the Wayland compositor did not answer";
    link_.Drop();
    return false;
  }
  if (!link_.Follow(watcher_, clock_)) {
    why = "cannot watch the Wayland connection";
    link_.Drop();
    return false;
  }
  return true;
}

bool WlrActiveWindow::Await(std::string& why) { return link_.Await(watcher_, clock_, why); }

bool WlrActiveWindow::Current(ActiveWindowNames& names) {
  if (!link_.Live() || !active_) return false;
  names.appId = active_->appId;
  return true;
}

void WlrActiveWindow::ReadEvents() { link_.ReadEvents(); }

WaylandLink::Greeting WlrActiveWindow::Greeted(int n) {
  if (n > 1) return WaylandLink::Greeting::Done;
  if (managerName_ == 0) {
    link_.Say(
        "Front application: the Wayland compositor on its socket offers no zwlr_foreign_toplevel_manager_v1; no "
        "application in front");
    return WaylandLink::Greeting::Useless;
  }
  Bind();
  // The existing toplevels, and their states.
  return WaylandLink::Greeting::AskAgain;
}

void WlrActiveWindow::TakenUp() {
  link_.Say("Front application: a Wayland compositor has come on its socket; from its foreign-toplevel list now (" +
            std::string(active_ ? "\"" + active_->appId + "\" in front" : "no window has the focus") + ")");
}

void WlrActiveWindow::Lost(const std::string& error, bool waiting, const std::string& why) {
  link_.Say("Front application: the Wayland connection was lost (" + error + "); no application in front from now on" +
            (waiting ? ", until a compositor is back on its socket" : " (" + why + ")"));
}

void WlrActiveWindow::Dropped() {
  active_ = nullptr;
  toplevels_.clear();
  manager_.reset();
  registry_.reset();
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
