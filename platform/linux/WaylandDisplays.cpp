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

WaylandDisplays::WaylandDisplays(Log& log, std::string display)
    : link_(*this, log, std::move(display), "Displays: the Wayland compositor's comings and goings") {}

WaylandDisplays::~WaylandDisplays() = default;

int WaylandDisplays::Fd() const { return link_.Fd(); }

void WaylandDisplays::Opened(wl_display* display) {
  registry_.reset(wl_display_get_registry(display));
  wl_registry_add_listener(registry_.get(), &kRegistryListener, this);
}

bool WaylandDisplays::Connect(std::string& why) {
  if (!link_.Connect(why)) return false;
  // The globals, then each output's layout.
  if (!WaylandRoundTrip(link_.Display(), kStartTimeoutMs) || !WaylandRoundTrip(link_.Display(), kStartTimeoutMs)) {
    why = "the Wayland compositor did not answer";
    link_.Drop();
    return false;
  }
  if (!manager_) {
    why = "the compositor offers no zxdg_output_manager_v1";
    link_.Drop();
    return false;
  }
  Changed();
  return true;
}

bool WaylandDisplays::Listen(FdWatcher& watcher, Clock& clock) { return link_.Follow(watcher, clock); }

bool WaylandDisplays::Await(FdWatcher& watcher, Clock& clock, std::vector<CGRectF> meanwhile, std::string& why) {
  if (link_.Display()) return false;
  layout_ = std::move(meanwhile);
  return link_.Await(watcher, clock, why);
}

std::vector<CGRectF> WaylandDisplays::ActiveDisplays() const { return layout_; }

void WaylandDisplays::OnChange(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

void WaylandDisplays::ReadEvents() { link_.ReadEvents(); }

WaylandLink::Greeting WaylandDisplays::Greeted(int n) {
  if (n > 1) return WaylandLink::Greeting::Done;
  if (!manager_) {
    link_.Say(
        "Displays: the Wayland compositor on its socket offers no zxdg_output_manager_v1; the last layout of the "
        "displays stays");
    return WaylandLink::Greeting::Useless;
  }
  // The outputs' layout, asked for with the globals, comes before the next answer.
  return WaylandLink::Greeting::AskAgain;
}

void WaylandDisplays::TakenUp() {
  Changed();
  std::string sizes;
  for (const CGRectF& r : layout_)
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(static_cast<int>(r.width)) + "x" +
             std::to_string(static_cast<int>(r.height));
  link_.Say("Displays: a Wayland compositor has come on its socket; the layout of the displays follows it (" +
            (sizes.empty() ? std::string("no output yet") : sizes) + ")");
}

void WaylandDisplays::Lost(const std::string& error, bool waiting, const std::string& why) {
  link_.Say("Displays: the Wayland compositor is gone (" + error + "); the last layout of the displays stays" +
            (waiting ? ", until a compositor is back on its socket" : " (" + why + ")"));
}

void WaylandDisplays::Dropped() {
  outputs_.clear();
  manager_.reset();
  registry_.reset();
}

void WaylandDisplays::Track(Output& output) {
  if (!manager_ || output.xdg) return;
  output.xdg.reset(zxdg_output_manager_v1_get_xdg_output(manager_.get(), output.output.get()));
  zxdg_output_v1_add_listener(output.xdg.get(), &kXdgOutputListener, &output);
}

void WaylandDisplays::Changed() {
  // A compositor being taken up has its say once it has said all.
  if (!link_.Live()) return;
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
