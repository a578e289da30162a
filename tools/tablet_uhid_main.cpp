// tablet-uhid: a catalogued tablet without the hardware. Makes it through /dev/uhid (its USB
// identity and report descriptor from the installation tree) and plays the plug, report and
// unplug lines of a replay trace into it on real time; other lines are ignored.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramLocations.h"
#include "Trace.h"
#include "UhidDevice.h"
#include "VirtualTablet.h"

namespace {

// Parses the whole trace, then walks its commands in order, sleeping in poll until each is due and
// answering the kernel's events meanwhile. A plug builds a tablet and its uhid device and files
// the pair under the trace's location, where later reports and the unplug look it up. The signal
// handlers only set the flag below; the loops test it, so an interrupt leaves through the normal
// end of main and the devices are destroyed there.
volatile std::sig_atomic_t g_stop = 0;

int Usage() {
  std::fprintf(stderr,
               "usage: tablet-uhid [--root DIR] [--wait-open] [--hold] TRACE\n"
               "  --root DIR   the installation tree at DIR/Applications (default: the installed one)\n"
               "  --wait-open  after each plug, stop the trace's clock until a driver opens the tablet\n"
               "  --hold       keep the tablets plugged after the trace's end, until interrupted\n");
  return 2;
}

// Keeps the tablet's data and its kernel device under one owner, so erasing the map entry ends
// both. The device starts out uncreated; main calls Create on it before filing the pair in the
// map.
struct Plugged {
  VirtualTablet tablet;
  UhidDevice device;
  explicit Plugged(VirtualTablet t) : tablet(std::move(t)) {}
};

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  // Room for a space, two digits and the terminating zero. The bytes 02 b0 become "02 b0", with no
  // space before the first.
  char part[4];
  for (uint8_t b : bytes) {
    std::snprintf(part, sizeof part, "%s%02x", text.empty() ? "" : " ", b);
    text += part;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root, tracePath;
  bool waitOpen = false, hold = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc)
      root = argv[++i];
    else if (std::strcmp(argv[i], "--wait-open") == 0)
      waitOpen = true;
    else if (std::strcmp(argv[i], "--hold") == 0)
      hold = true;
    else if (argv[i][0] != '-' && tracePath.empty())
      tracePath = argv[i];
    else
      return Usage();
  }
  if (tracePath.empty()) return Usage();
  std::ifstream in(tracePath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<Trace> trace;
  // Parse runs only if the file could be read, and the same test on the stream picks the message:
  // the parser's error or a plain "cannot read it".
  if (!in || !(trace = Trace::Parse(text.str(), error))) {
    std::fprintf(stderr, "tablet-uhid: %s: %s\n", tracePath.c_str(), in ? error.c_str() : "cannot read it");
    return 2;
  }
  const Locations locations = ProgramLocations::Find(root);
  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });

  using Clock = std::chrono::steady_clock;
  std::map<uint32_t, std::unique_ptr<Plugged>> plugged;  // by the trace's location
  Clock::time_point start = Clock::now();
  bool waiting = false;  // for the open of the tablet plugged last
  // Answers the kernel; says what a driver asked of the tablets.
  auto serve = [&](int timeoutMs) {
    // Rebuilt on every call because plugs and unplugs change the map between calls. Both lists are
    // filled in the same order, so fds[i] belongs to owners[i].
    std::vector<pollfd> fds;
    std::vector<Plugged*> owners;
    for (auto& [location, p] : plugged) {
      fds.push_back({p->device.Fd(), POLLIN, 0});
      owners.push_back(p.get());
    }
    // With no tablet plugged, poll has nothing to watch and simply sleeps for the timeout. A
    // signal ends it early with -1, so the caller gets to test g_stop soon.
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      // Reads until the device has no more events, since one wake-up can stand for several.
      for (UhidDevice::Event e = owners[i]->device.ReadEvent(); e.kind != UhidDevice::Event::Kind::None;
           e = owners[i]->device.ReadEvent()) {
        if (e.kind == UhidDevice::Event::Kind::Open) {
          std::printf("opened %s\n", owners[i]->tablet.Identity().name.c_str());
          waiting = false;
        } else if (e.kind == UhidDevice::Event::Kind::Close) {
          std::printf("closed %s\n", owners[i]->tablet.Identity().name.c_str());
        } else if (e.kind == UhidDevice::Event::Kind::SetReport) {
          std::printf("feature report %s\n", Hex(e.data).c_str());
        } else if (e.kind == UhidDevice::Event::Kind::Output) {
          std::printf("output report %s\n", Hex(e.data).c_str());
        }
      }
      std::fflush(stdout);
    }
  };

  // Becomes 1 when a plug or a report fails. That ends the trace and also skips the --hold loop,
  // so a failed run doesn't linger.
  int status = 0;
  for (const TraceCommand& c : trace->commands) {
    const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(c.time));
    while (!g_stop && (waiting || Clock::now() < due)) {
      // Rounds down to whole milliseconds so that poll doesn't sleep past the due time: with 2.7
      // ms left it waits 2, then polls with 0 until the moment comes.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
      const Clock::time_point before = Clock::now();
      serve(waiting ? 100 : static_cast<int>(std::max<long long>(left, 0)));
      if (waiting) start += Clock::now() - before;  // the trace's clock stands still
    }
    if (g_stop) break;
    if (c.kind == TraceCommand::Kind::Plug) {
      std::optional<VirtualTablet> tablet =
          VirtualTablet::Load(locations, static_cast<uint16_t>(c.vendor), static_cast<uint16_t>(c.product), error);
      auto p = tablet ? std::make_unique<Plugged>(std::move(*tablet)) : nullptr;
      // Load and Create write to the same error string, so the one message below serves whichever
      // failed. When Load fails, p is null and Create isn't tried.
      if (!p || !p->device.Create(p->tablet.Identity(), p->tablet.Descriptor(), error)) {
        std::fprintf(stderr, "tablet-uhid: line %d: %s\n", c.line, error.c_str());
        status = 1;
        break;
      }
      std::printf("plugged %s (%04x:%04x)\n", p->tablet.Identity().name.c_str(), c.vendor, c.product);
      // A second plug at an occupied location replaces the earlier pair, which destroys its
      // device.
      plugged[c.location] = std::move(p);
      waiting = waitOpen;
    } else if (c.kind == TraceCommand::Kind::Unplug) {
      // An unplug for a location with nothing plugged erases nothing and prints nothing.
      if (plugged.erase(c.location)) std::printf("unplugged 0x%x\n", c.location);
    } else if (c.kind == TraceCommand::Kind::Report) {
      auto it = plugged.find(c.location);
      // Empty when nothing is plugged at the location or the tablet yields no report for this
      // line; the line is then passed over. Only a report the device refuses counts as a failure.
      const auto report = it == plugged.end() ? std::nullopt : it->second->tablet.ReportOf(c.report, c.bytes);
      if (report && !it->second->device.Input(*report)) {
        std::fprintf(stderr, "tablet-uhid: line %d: the kernel refused the report\n", c.line);
        status = 1;
        break;
      }
    }
    std::fflush(stdout);
  }
  while (hold && !g_stop && status == 0) serve(1000);
  // One last pass without waiting, to print events that have already arrived before the devices go
  // away with the map.
  if (!plugged.empty()) serve(0);
  return status;
}
