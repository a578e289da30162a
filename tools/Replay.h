#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "EventPoster.h"
#include "Trace.h"
#include "TreeWatch.h"

// Runs the agent and the function manager on the fake platform over an installation root
// (root/Applications, root/home, root/Resources), driven by a trace on virtual time, and
// writes every observable effect as one JSON object per line.
class Replay {
 public:
  Replay(std::string root, std::ostream& out);
  // Who else hears every posted event and key, as the run posts them (both programs' alike).
  struct Observers {
    std::function<void(const PostedEvent&)> event;
    std::function<void(uint16_t code, bool down)> key;
  };
  void Observe(Observers observers) { observers_ = std::move(observers); }
  void Run(const Trace& trace);
  // The JSON line of one posted event at time t.
  static std::string EventJson(double t, const PostedEvent& event);

 private:
  using FileStamp = std::pair<unsigned long, long long>;  // inode, modification time
  void ScanSaves(double time, bool report = true);

  std::string root_;
  std::ostream& out_;
  Observers observers_;
  std::map<std::string, FileStamp> files_;
  TreeWatch homeWatch_;
};
