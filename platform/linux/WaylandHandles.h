#pragma once

#include <wayland-client.h>

#include <memory>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

// Owning handles for libwayland-client objects. A toplevel handle is destroyed with its
// destroy request, so the compositor frees it too; the manager has no destructor request
// of its own (stop asks the compositor to finish with it), so only its proxy goes.
struct WaylandDisconnect {
  void operator()(wl_display* d) const { wl_display_disconnect(d); }
};
struct WaylandRegistryDestroy {
  void operator()(wl_registry* r) const { wl_registry_destroy(r); }
};
struct WaylandCallbackDestroy {
  void operator()(wl_callback* c) const { wl_callback_destroy(c); }
};
struct WlrToplevelManagerDestroy {
  void operator()(zwlr_foreign_toplevel_manager_v1* m) const { zwlr_foreign_toplevel_manager_v1_destroy(m); }
};
struct WlrToplevelHandleDestroy {
  void operator()(zwlr_foreign_toplevel_handle_v1* h) const { zwlr_foreign_toplevel_handle_v1_destroy(h); }
};

struct WaylandOutputDestroy {
  void operator()(wl_output* o) const { wl_output_destroy(o); }
};
struct XdgOutputManagerDestroy {
  void operator()(zxdg_output_manager_v1* m) const { zxdg_output_manager_v1_destroy(m); }
};
struct XdgOutputDestroy {
  void operator()(zxdg_output_v1* o) const { zxdg_output_v1_destroy(o); }
};

using WaylandDisplayPtr = std::unique_ptr<wl_display, WaylandDisconnect>;
using WaylandRegistryPtr = std::unique_ptr<wl_registry, WaylandRegistryDestroy>;
using WaylandCallbackPtr = std::unique_ptr<wl_callback, WaylandCallbackDestroy>;
using WlrToplevelManagerPtr = std::unique_ptr<zwlr_foreign_toplevel_manager_v1, WlrToplevelManagerDestroy>;
using WlrToplevelHandlePtr = std::unique_ptr<zwlr_foreign_toplevel_handle_v1, WlrToplevelHandleDestroy>;
using WaylandOutputPtr = std::unique_ptr<wl_output, WaylandOutputDestroy>;
using XdgOutputManagerPtr = std::unique_ptr<zxdg_output_manager_v1, XdgOutputManagerDestroy>;
using XdgOutputPtr = std::unique_ptr<zxdg_output_v1, XdgOutputDestroy>;
