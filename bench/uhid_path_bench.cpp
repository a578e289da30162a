// The whole real path in the kernel, run inside the real-kernel guest (scripts/vm.sh): a pen
// report written to /dev/uhid for a catalogued tablet, through hidraw, the agent and uinput,
// to the event on the virtual pen's evdev node; against the kernel's own driver path for
// the same pen (its standard report into a twin tablet the agent does not drive, to the
// evdev node the kernel's generic HID driver made). Latency per report: median and 99th
// percentile, and their ratios.
//
//   uhid_path_bench [--bin DIR] [--reports N]    (DIR holds T_PenBridge; default: beside this program)
#include <linux/input.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "TestFolder.h"
#include "UhidDevice.h"
#include "VirtualTablet.h"
#include "guest/GuestKit.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace guest;

// A uhid device with its set-report requests answered by a thread of its own.
class Served {
 public:
  Served(const UhidDevice::Identity& identity, const std::vector<uint8_t>& descriptor) {
    std::string error;
    if (!device_.Create(identity, descriptor, error)) {
      std::fprintf(stderr, "uhid_path_bench: %s\n", error.c_str());
      return;
    }
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{device_.Fd(), POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        for (auto e = device_.ReadEvent(); e.kind != UhidDevice::Event::Kind::None; e = device_.ReadEvent())
          if (e.kind == UhidDevice::Event::Kind::SetReport) ++features_;
      }
    });
  }
  ~Served() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  UhidDevice& Device() { return device_; }
  size_t Features() const { return features_; }

 private:
  UhidDevice device_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> features_{0};
};

// Waits for the end of the next frame on the node; false after a second without one.
bool NextFrame(int fd) {
  input_event e[16];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) return false;
    const ssize_t got = ::read(fd, e, sizeof e);
    for (ssize_t i = 0; i < got / static_cast<ssize_t>(sizeof(input_event)); ++i)
      if (e[i].type == EV_SYN && e[i].code == SYN_REPORT) return true;
  }
}

struct Figures {
  double median = 0, p99 = 0;
};
Figures Summarise(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  if (us.empty()) return {};
  return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
  std::string bin = std::filesystem::path(argv[0]).parent_path().string();
  size_t reports = 2000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--bin") == 0)
      bin = argv[i + 1];
    else if (std::strcmp(argv[i], "--reports") == 0)
      reports = std::strtoul(argv[i + 1], nullptr, 10);
  }
  if (::access("/dev/uhid", W_OK) != 0) {
    std::printf("uhid_path_bench: no /dev/uhid here; run it in the guest: scripts/vm.sh -- %s\n", argv[0]);
    return 0;
  }
  TestFolder root;
  root.CopyShippedData();
  root.Write("screens.json",
             R"({"screens": [{"name": "Main", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96,)"
             R"( "logicalBaseDpi": 96, "dpr": 1}]})");
  const std::string bus = root.File("bus");
  const std::vector<std::string> env = {"HOME=" + root.File("home"),
                                        "XDG_CONFIG_HOME=", "DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus,
                                        "QT_QPA_PLATFORM=offscreen:configfile=" + root.File("screens.json")};
  Child busDaemon({"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + bus}, env,
                  Account{}, root.File("dbus.log"));
  if (!WaitFor([&] { return std::filesystem::exists(bus); })) return 1;
  std::string error;
  std::optional<VirtualTablet> tablet = VirtualTablet::Load(Locations::UnderRoot(root.Path()), 0x1234, 0x0010, error);
  if (!tablet) {
    std::fprintf(stderr, "uhid_path_bench: %s\n", error.c_str());
    return 1;
  }
  // The twin is the kernel's alone: not catalogued, and held by this program before the agent
  // starts, so the agent's own kernel-tablet source cannot take it away from the measurement.
  UhidDevice::Identity twinIdentity = tablet->Identity();
  twinIdentity.vendor = 0x5678;
  Served twin(twinIdentity, tablet->Descriptor());
  std::vector<std::string> kernelNodes;
  if (!WaitFor([&] { return !(kernelNodes = NodesOf(0x5678, 0x0010)).empty(); })) {
    std::fprintf(stderr, "uhid_path_bench: the kernel made no node for the twin\n");
    return 1;
  }
  const UniqueFd kernel(::open(kernelNodes.front().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (kernel.Get() < 0 || ::ioctl(kernel.Get(), EVIOCGRAB, 1) != 0) {
    std::fprintf(stderr, "uhid_path_bench: cannot hold %s\n", kernelNodes.front().c_str());
    return 1;
  }
  Child agent({bin + "/T_PenBridge", "--root", root.Path()}, env, Account{}, root.File("agent.log"));
  if (!WaitFor([] { return NodesNamed("Tablet suite pen").size() == 1; })) {
    std::fprintf(stderr, "uhid_path_bench: the agent made no virtual pen\n");
    return 1;
  }
  Served driven(tablet->Identity(), tablet->Descriptor());
  if (!WaitFor([&] { return driven.Features() >= 3; })) {
    std::fprintf(stderr, "uhid_path_bench: the agent did not set the tablet up\n");
    return 1;
  }
  const UniqueFd pen(::open(NodesNamed("Tablet suite pen").front().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const int penFd = pen.Get(), kernelFd = kernel.Get();

  std::vector<double> agentUs, kernelUs;
  const size_t warmUp = 50;
  for (size_t i = 0; i < reports + warmUp; ++i) {
    // Steps of several screen pixels: a move within one pixel gives the virtual pen nothing to say.
    const uint16_t x = static_cast<uint16_t>(10000 + (i % 200) * 100), y = static_cast<uint16_t>(8000 + (i % 100) * 70);
    const uint8_t raw[] = {0x80,
                           static_cast<uint8_t>(x),
                           static_cast<uint8_t>(x >> 8),
                           static_cast<uint8_t>(y),
                           static_cast<uint8_t>(y >> 8),
                           0,
                           0};
    const auto report = tablet->ReportOf(TraceCommand::ReportKind::Pen, raw);
    auto t0 = Clock::now();
    if (!driven.Device().Input(*report) || !NextFrame(penFd)) {
      std::fprintf(stderr, "uhid_path_bench: no event from the agent for report %zu\n", i);
      return 1;
    }
    const double a = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    const uint16_t sx = static_cast<uint16_t>(x / 2), sy = static_cast<uint16_t>(y / 2);
    const uint8_t standard[] = {0x0A,
                                0x08,
                                static_cast<uint8_t>(sx),
                                static_cast<uint8_t>(sx >> 8),
                                static_cast<uint8_t>(sy),
                                static_cast<uint8_t>(sy >> 8),
                                0,
                                0};
    t0 = Clock::now();
    if (!twin.Device().Input(standard) || !NextFrame(kernelFd)) {
      std::fprintf(stderr, "uhid_path_bench: no event from the kernel's driver for report %zu\n", i);
      return 1;
    }
    const double k = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    if (i >= warmUp) {
      agentUs.push_back(a);
      kernelUs.push_back(k);
    }
  }
  const Figures viaAgent = Summarise(agentUs), viaKernel = Summarise(kernelUs);
  std::printf("uhid write -> evdev event, %zu reports each, interleaved (microseconds)\n", reports);
  std::printf("  agent (hidraw, T_PenBridge, uinput pen):  median %8.1f  p99 %8.1f\n", viaAgent.median, viaAgent.p99);
  std::printf("  kernel's own driver (hid-generic evdev):  median %8.1f  p99 %8.1f\n", viaKernel.median, viaKernel.p99);
  std::printf("  ratio agent/kernel:                       median %8.2f  p99 %8.2f\n",
              viaAgent.median / viaKernel.median, viaAgent.p99 / viaKernel.p99);
  return 0;
}
