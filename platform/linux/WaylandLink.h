#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Clock.h"
#include "FdWatcher.h"
#include "Log.h"
#include "RateLimitedLog.h"
#include "WaylandHandles.h"
#include "WaylandSocketWatch.h"

// A client connection of ours to a compositor that may go and come back: made at start-up
// (the owner waits for its answers then, before any loop runs), its events read through the
// watcher, and, once it breaks, made again when a compositor comes on the same socket (a
// restart, or the next session's), whose greeting (a sync or two) is read on the loop, which
// never waits for it. Its owner says what to ask for on a new connection and what each answer
// of the greeting means, and drops what it made on a connection when that goes.
class WaylandLink {
 public:
  enum class Greeting { AskAgain, Done, Useless };
  class Owner {
   public:
    // A connection is made: asks for what it needs (the registry).
    virtual void Opened(wl_display* display) = 0;
    // The greeting's answer number n (1, 2 ...) on a connection made on the loop, every event
    // before it handled: ask again, taken up, or of no use (dropped once its events are read).
    virtual Greeting Greeted(int n) = 0;
    // After the greeting's last answer: the connection is in use (Live) now.
    virtual void TakenUp() = 0;
    // Every object made on the connection goes, before the connection does.
    virtual void Dropped() = 0;
    // A connection in use broke (error: the reason); waiting: whether a compositor on the
    // socket is waited for, else why not. For the owner's line, written through Say.
    virtual void Lost(const std::string& error, bool waiting, const std::string& why) = 0;

   protected:
    ~Owner() = default;
  };

  // display: a socket name or absolute path, or empty for $WAYLAND_DISPLAY. topic: the
  // rate-limited lines' summary.
  WaylandLink(Owner& owner, Log& log, std::string display, std::string topic);
  ~WaylandLink();
  WaylandLink(const WaylandLink&) = delete;
  WaylandLink& operator=(const WaylandLink&) = delete;

  // Connects (libwayland's own connect, for start-up; the connection is in use at once, until
  // dropped); false, with the reason, when there is no compositor to connect to (NoCompositor
  // then holds).
  bool Connect(std::string& why);
  // From now on the connection's events are read through the watcher; clock: the tries to take a compositor up again
  // and the rate of log lines.
  bool Follow(FdWatcher& watcher, Clock& clock);
  // Without a connection: waits for a compositor on the socket. False, with the reason, when
  // there is no socket to wait for.
  bool Await(FdWatcher& watcher, Clock& clock, std::string& why);
  // Drops the connection (and what the owner made on it).
  void Drop();

  wl_display* Display() const { return connection_.get(); }
  int Fd() const;
  bool Live() const { return live_; }
  bool NoCompositor() const { return noCompositor_; }
  // A line about the compositor's comings and goings, rate-limited.
  void Say(const std::string& line);

  // The compositor's events that have arrived, handled now (what the watcher does).
  void ReadEvents();

 private:
  bool Open(WaylandDisplayPtr connection);
  bool Watch();
  bool TakeUp();
  void Ask();
  void Answered();
  void Setup(FdWatcher& watcher, Clock& clock);

  static const wl_callback_listener kSyncListener;

  Owner& owner_;
  Log& log_;
  std::string display_, topic_;
  FdWatcher* watcher_ = nullptr;
  std::optional<RateLimitedLog> comings_;
  std::optional<WaylandSocketWatch> socket_;
  WaylandDisplayPtr connection_;
  WaylandCallbackPtr sync_;  // of the greeting
  int answers_ = 0;
  int watchedFd_ = -1;
  bool live_ = false;
  bool useless_ = false;
  bool noCompositor_ = false;
};
