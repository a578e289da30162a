// tablet-record: a real tablet session recorded as a replay trace.

#include <QByteArray>
#include <QGuiApplication>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "ProgramLocations.h"
#include "QtClock.h"
#include "QtDisplays.h"
#include "QtFdWatcher.h"
#include "QuitOnSignal.h"
#include "SyslogLog.h"
#include "TabletRecorder.h"
#include "TraceWriter.h"
#include "UIInfo.h"
#include "UdevUsbHost.h"
#include "X11FrontApplication.h"

#ifndef SUITE_VERSION
#error "SUITE_VERSION must name the suite's version"
#endif

namespace {

constexpr double kMaxDurationSeconds = 2147483;

int Usage() {
  std::fprintf(stderr,
               "usage: tablet-record [--root DIR] [--duration SECONDS] [--device VENDOR:PRODUCT] OUTPUT.trace\n"
               "  SECONDS above 0 and at most 2147483; VENDOR and PRODUCT in hexadecimal, as lsusb shows them\n"
               "  OUTPUT a new or regular file, emptied once the recording starts\n");
  return 2;
}

std::optional<uint16_t> Hex16(const std::string& s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(s.c_str(), &end, 16);
  if (errno != 0 || *end != '\0' || s[0] == '-' || s[0] == '+' || v > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(v);
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[40];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root;
  std::string output;
  double duration = 0;
  std::optional<std::pair<uint16_t, uint16_t>> device;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (arg == "--duration" && i + 1 < argc) {
      char* end = nullptr;
      duration = std::strtod(argv[++i], &end);
      // The timer counts milliseconds in an int.
      if (*end != '\0' || !std::isfinite(duration) || duration <= 0 || duration > kMaxDurationSeconds) return Usage();
    } else if (arg == "--device" && i + 1 < argc) {
      const std::string value = argv[++i];
      const size_t colon = value.find(':');
      if (colon == std::string::npos) return Usage();
      auto vendor = Hex16(value.substr(0, colon));
      auto product = Hex16(value.substr(colon + 1));
      if (!vendor || !product) return Usage();
      device = std::make_pair(*vendor, *product);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else if (output.empty()) {
      output = arg;
    } else {
      return Usage();
    }
  }
  if (output.empty()) return Usage();
  // Installed: the tree beside the program; --root: the development tree.
  Locations locations = ProgramLocations::Find(root);

  std::string openError;
  UniqueFd fd = TraceWriter::OpenOutput(output, openError);
  if (!fd) {
    std::fprintf(stderr, "tablet-record: cannot write %s\n", openError.c_str());
    return 2;
  }
  TraceWriter out(std::move(fd));

  SyslogLog log("tablet-record");
  // The displays come from the desktop; without one the offscreen platform stands in.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  QGuiApplication app(argc, argv);
  QtClock clock;
  QtFdWatcher watcher;
  UdevUsbHost usb(watcher, log);
  QtDisplays displays;
  UIInfo names;
  names.Load(locations.UIInfoPath());
  locations.SetNames(names.Company(), names.Project());
  X11FrontApplication front(locations);

  TabletRecorder recorder(TabletRecorder::Sources{clock, usb, displays, front},
                          TabletRecorder::Options{locations, SUITE_VERSION, UtcNow(), device}, out);
  auto finish = [&] {
    recorder.Stop();
    app.quit();
  };
  // Before the first line: a signal from now on ends the recording between two lines.
  QuitOnSignal quit([&](int) { finish(); });
  std::string error;
  if (!recorder.Start(error)) {
    std::fprintf(stderr, "tablet-record: %s\n", error.c_str());
    return 1;
  }
  if (!error.empty()) std::fprintf(stderr, "tablet-record: %s\n", error.c_str());
  if (duration > 0) clock.StartTimer(duration, false, finish);
  std::fprintf(stderr, "tablet-record: recording to %s; stop with Ctrl+C\n", output.c_str());
  app.exec();
  recorder.Stop();
  std::fprintf(stderr, "tablet-record: %llu report line(s) written to %s\n",
               static_cast<unsigned long long>(recorder.Reports()), output.c_str());
  if (out.Failed()) {
    std::fprintf(stderr, "tablet-record: writing %s failed: the trace is cut short\n", output.c_str());
    return 1;
  }
  return 0;
}
