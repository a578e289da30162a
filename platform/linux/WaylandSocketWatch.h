#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Clock.h"
#include "FdWatcher.h"
#include "UniqueFd.h"

// Waits, on the loop, for a Wayland compositor's socket to be there again and then has its
// owner connect: inotify on the socket's folder, and on the folder's parent for the folder
// itself (the runtime folder goes with the user's last session and comes with the next). A
// connection that fails (a socket bound and not yet listening, one a killed compositor left
// behind, a compositor that goes during the greeting) is tried again a few times, at growing
// intervals, and then not before the socket is made anew.
class WaylandSocketWatch {
 public:
  // Connects, or begins to; false when there is nothing to connect to. It never calls back
  // into this object.
  using Attempt = std::function<bool()>;

  // display: a socket name in $XDG_RUNTIME_DIR or an absolute path; empty for $WAYLAND_DISPLAY.
  WaylandSocketWatch(FdWatcher& watcher, Clock& clock, const std::string& display, Attempt attempt);
  ~WaylandSocketWatch();
  WaylandSocketWatch(const WaylandSocketWatch&) = delete;
  WaylandSocketWatch& operator=(const WaylandSocketWatch&) = delete;

  // There is no connection (any more, or the one begun failed): watches, and tries on the
  // next turn of the loop (or after the next interval) if the socket is there. False, with the
  // reason, when there is no socket to watch for.
  bool Start(std::string& why);
  // The compositor there is of no use: no more tries before the socket is made anew.
  void Wait();
  // The connection is taken up: the watch ends until the next Start.
  void Stop();
  bool Watching() const { return inotify_.Get() >= 0; }
  // The socket's path ("" when there is none).
  const std::string& Path() const { return path_; }
  // The inotify descriptor (-1 when not watching), for tests that wait with a poll of their own.
  int Fd() const { return inotify_.Get(); }

  // The socket's path for a display ("" when a name has no runtime folder to lie in).
  static std::string SocketPath(const std::string& display);

  static constexpr int kAttempts = 6;
  // Between tries: 0.1 s, doubling.
  static constexpr double kFirstRetrySeconds = 0.1;
  // A connection that lived this long was a good one: the tries after it start afresh.
  static constexpr double kGoodConnectionSeconds = 60;

 private:
  bool WatchFolder();
  void ReadEvents();
  void Schedule();
  void Try();
  bool SocketThere() const;

  FdWatcher& watcher_;
  Clock& clock_;
  Attempt attempt_;
  std::string path_, folder_, name_, parent_, folderName_;
  UniqueFd inotify_;
  int folderWatch_ = -1;
  int parentWatch_ = -1;
  int tries_ = 0;
  Clock::TimerId timer_ = 0;
  double takenUpAt_ = -1;
};
