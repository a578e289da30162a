#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Clock.h"
#include "Displays.h"
#include "FdWatcher.h"
#include "Log.h"
#include "WaylandHandles.h"
#include "WaylandLink.h"

// The displays of a Wayland session over a connection of its own: each output's logical
// position and size (zxdg_output_manager_v1, as the compositor lays out the desktop), the first
// output announced being the main display. A program that needs only the layout thus needs no
// Qt platform connection, which ends the program when the compositor goes; when the
// compositor goes, the last layout stays (one log line), so a pen keeps its mapping, until a
// compositor is back on the same socket (a restart, or the next session's): its layout then
// stands (one log line). The greeting of a compositor that comes back is read on the loop,
// which never waits for it.
class WaylandDisplays : public Displays, private WaylandLink::Owner {
 public:
  // display: a socket name or absolute path, or empty for $WAYLAND_DISPLAY.
  explicit WaylandDisplays(Log& log, std::string display = {});
  ~WaylandDisplays() override;
  WaylandDisplays(const WaylandDisplays&) = delete;
  WaylandDisplays& operator=(const WaylandDisplays&) = delete;

  // Connects and takes in the outputs, waiting (at start-up, before any loop runs) for the
  // compositor's answers. False, with the reason, without a compositor or without the layout.
  bool Connect(std::string& why);
  // From now on the compositor's changes arrive through the watcher; clock: the tries to take a
  // compositor up again and the rate of log lines. False without a connection.
  bool Listen(FdWatcher& watcher, Clock& clock);
  // Without a compositor (Connect found none): the layout meanwhile stands until one comes on
  // the socket. False, with the reason, when there is no socket to wait for.
  bool Await(FdWatcher& watcher, Clock& clock, std::vector<CGRectF> meanwhile, std::string& why);
  // Whether the last Connect found nothing to connect to (no socket, or nobody listening).
  bool NoCompositor() const { return link_.NoCompositor(); }
  // Whether the layout is the compositor's own, now.
  bool Live() const { return link_.Live(); }
  std::vector<CGRectF> ActiveDisplays() const override;
  void OnChange(std::function<void()> handler) override;

  // The compositor's events that have arrived, handled now (what the watcher does).
  void ReadEvents();
  // The connection's descriptor, -1 when there is none.
  int Fd() const;

  struct Output;
  // An output's layout is complete (its done event).
  void OutputChanged();

 private:
  void Opened(wl_display* display) override;
  WaylandLink::Greeting Greeted(int n) override;
  void TakenUp() override;
  void Dropped() override;
  void Lost(const std::string& error, bool waiting, const std::string& why) override;
  void Track(Output& output);
  void Changed();

  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry* registry, uint32_t name);

  static const wl_registry_listener kRegistryListener;

  WaylandLink link_;  // before every object made on its connection, so closed after them
  WaylandRegistryPtr registry_;
  XdgOutputManagerPtr manager_;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::vector<CGRectF> layout_;  // the last complete layout, main display first, origin at its corner
  std::vector<std::function<void()>> handlers_;
};
