#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ActiveWindow.h"
#include "Clock.h"
#include "FdWatcher.h"
#include "Log.h"
#include "WaylandHandles.h"
#include "WaylandLink.h"

// The active window of a wlroots-based compositor (sway, Hyprland, labwc, Wayfire, river ...)
// from its foreign-toplevel list (zwlr_foreign_toplevel_manager_v1): the app_id of the
// toplevel whose state holds "activated". The compositor's events arrive on the watched
// connection and update the kept answer; Current() only reads it. When the compositor goes, no
// application is in front until a compositor is back on the same socket (a restart, or the
// next session's), whose list is then taken up, its greeting read on the loop (one log line
// each, rate-limited).
class WlrActiveWindow : public ActiveWindow, private WaylandLink::Owner {
 public:
  // display: a socket name or absolute path, or empty for $WAYLAND_DISPLAY. clock: the tries
  // to take a compositor up again and the rate of log lines.
  WlrActiveWindow(FdWatcher& watcher, Clock& clock, Log& log, std::string display = {});
  ~WlrActiveWindow() override;
  WlrActiveWindow(const WlrActiveWindow&) = delete;
  WlrActiveWindow& operator=(const WlrActiveWindow&) = delete;

  // Connects and binds the list, and takes in the toplevels that exist. False, with the
  // reason, without a compositor or when it offers no such list; the object then stays idle.
  bool Start(std::string& why);
  // Whether the last Start found nothing to connect to (no socket, or nobody listening).
  bool NoCompositor() const { return link_.NoCompositor(); }
  // After such a Start: no application in front until a compositor comes on the socket. False,
  // with the reason, when there is no socket to wait for.
  bool Await(std::string& why);
  // Whether the list is the compositor's own, now.
  bool Live() const { return link_.Live(); }
  bool Current(ActiveWindowNames& names) override;

  // The compositor's events that have arrived, handled now (what the watcher does on
  // readiness). Tests that wait with a poll of their own call it.
  void ReadEvents();
  // The connection's descriptor, -1 when there is none.
  int Fd() const;

  struct Toplevel;

 private:
  void Opened(wl_display* display) override;
  WaylandLink::Greeting Greeted(int n) override;
  void TakenUp() override;
  void Dropped() override;
  void Lost(const std::string& error, bool waiting, const std::string& why) override;
  void Bind();
  void Forget(Toplevel* toplevel);

  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry* registry, uint32_t name);
  static void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1* manager, zwlr_foreign_toplevel_handle_v1* handle);
  static void OnFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager);
  static void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId);
  static void OnState(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* state);
  static void OnDone(void* data, zwlr_foreign_toplevel_handle_v1* handle);
  static void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle);

  static const wl_registry_listener kRegistryListener;
  static const zwlr_foreign_toplevel_manager_v1_listener kManagerListener;
  static const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener;

  FdWatcher& watcher_;
  Clock& clock_;
  WaylandLink link_;  // before every object made on its connection, so closed after them
  WaylandRegistryPtr registry_;
  WlrToplevelManagerPtr manager_;
  uint32_t managerName_ = 0;
  uint32_t managerVersion_ = 0;
  std::vector<std::unique_ptr<Toplevel>> toplevels_;
  const Toplevel* active_ = nullptr;
};
