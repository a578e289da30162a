// T_PenBridge: the driver agent, a windowless process on the Qt event loop.
#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AgentGlobals.h"
#include "DBusNotificationCenter.h"
#include "DIController.h"
#include "FakeDisplays.h"
#include "FakeFrontApplication.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "QtClock.h"
#include "QtDisplays.h"
#include "QtFdWatcher.h"
#include "QtSystemEvents.h"
#include "QuitOnSignal.h"
#include "SyslogLog.h"
#include "Trace.h"
#include "TracePlayer.h"
#include "UdevUsbHost.h"
#include "UinputEventPoster.h"
#include "UIInfo.h"
#include "UinputKeyPoster.h"
#include "X11FrontApplication.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: T_PenBridge [--root DIR] [--trace FILE]\n");
  return 2;
}

std::optional<Trace> ReadTrace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "T_PenBridge: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<Trace> trace = Trace::Parse(text.str(), error);
  if (!trace) std::fprintf(stderr, "T_PenBridge: %s: %s\n", path.c_str(), error.c_str());
  return trace;
}

}  // namespace

int main(int argc, char** argv) {
  // Developer switches: --root DIR puts the installation tree at DIR/Applications, the home
  // folder at DIR/home and the program's resources at DIR/Resources; --trace FILE plays a
  // replay trace on real time in place of the USB bus and the desktop.
  Locations locations;
  std::string tracePath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      std::string root = argv[++i];
      locations = Locations(root + "/Applications", root + "/home", root + "/Resources");
    } else if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc) {
      tracePath = argv[++i];
    } else {
      return Usage();
    }
  }
  std::optional<Trace> trace;
  if (!tracePath.empty() && !(trace = ReadTrace(tracePath))) return 2;

  SyslogLog log("T_PenBridge");
  // Started at login before any display, or on a machine without one: the agent needs no
  // window, so it runs on the offscreen platform rather than not at all.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    log.Write(Log::Sink::System, "no display: running on the offscreen platform");
  }
  QGuiApplication app(argc, argv);
  QtClock clock;
  DBusNotificationCenter notifications(log);
  // Its owner is who the function manager takes forwarded functions from.
  notifications.OwnName(DBusNotificationCenter::kAgentBusName);
  UinputKeyPoster keys(log);

  // The USB bus and the desktop: the real ones, or the trace's.
  FakeUsbHost traceUsb;
  FakeDisplays traceDisplays;
  FakeSystemEvents traceSystem;
  FakeFrontApplication traceFront;
  std::optional<QtFdWatcher> watcher;
  std::optional<UdevUsbHost> udev;
  std::optional<QtDisplays> screens;
  std::optional<QtSystemEvents> systemEvents;
  std::unique_ptr<FrontApplication> frontBackend;
  UsbHost* usb = &traceUsb;
  Displays* displays = &traceDisplays;
  SystemEvents* system = &traceSystem;
  FrontApplication* front = &traceFront;
  if (!trace) {
    usb = &udev.emplace(watcher.emplace(), log);
    displays = &screens.emplace();
    system = &systemEvents.emplace(log);
    // The creator-code file lies under the installation's names, known from UIInfo.xml.
    UIInfo names;
    names.Load(locations.UIInfoPath());
    locations.SetNames(names.Company(), names.Project());
    // The X server's active window; where there is none (Wayland, the console) every lookup
    // fails and the devices keep their global profiles.
    frontBackend = std::make_unique<X11FrontApplication>(locations);
    front = frontBackend.get();
  }
  UinputEventPoster events(log, UinputEventPoster::DesktopBounds(trace ? trace->displays : displays->ActiveDisplays()));

  std::optional<TracePlayer> player;
  if (trace) {
    auto setPointer = [&events](float x, float y) {
      // A move of nothing with the move-the-cursor option: the event service takes the
      // pointer to be there, and nothing moves on the desktop.
      PostedEvent move;
      move.type = 5;
      move.x = static_cast<int32_t>(x);
      move.y = static_cast<int32_t>(y);
      move.options = 2;
      events.Post(move);
    };
    player.emplace(*trace, TracePlayer::Targets{clock, traceUsb, traceFront, traceSystem, traceDisplays,
                                                notifications, setPointer, {}});
    player->SetUp();
  }
  AgentPlatform platform{clock, log, notifications, *usb, events, keys, *displays, *front, *system, locations};

  int exitCode = 0;
  {
    DIController controller(platform);
    controller.awakeFromNib();
    int attached = 0;
    for (const auto& d : g_TabletDevice) attached += d ? 1 : 0;
    std::fprintf(stderr, "T_PenBridge: started as %s, %d catalogued device(s), %d attached\n", g_PreMainWord.c_str(),
                 g_DeviceXml->GetDeviceListXml().GetDeviceCount(), attached);
    if (player) {
      std::fprintf(stderr, "T_PenBridge: playing %s, %zu timed command(s)\n", tracePath.c_str(),
                   trace->commands.size());
      player->Start([] { std::fprintf(stderr, "T_PenBridge: trace played to its end\n"); });
    }

    QuitOnSignal quit([&](int signo) {
      std::fprintf(stderr, "T_PenBridge: signal %d, quitting\n", signo);
      if (player) player->Stop();
      controller.applicationWillTerminate();
      app.quit();
    });
    exitCode = app.exec();
    player.reset();
  }
  std::fprintf(stderr, "T_PenBridge: stopped\n");
  return exitCode;
}
