// T_PenBridge: the driver agent, a windowless process on the Qt event loop.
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
#include "CombinedUsbHost.h"
#include "DBusNotificationCenter.h"
#include "DIController.h"
#include "FakeDisplays.h"
#include "FakeFrontApplication.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "FrontApplicationChoice.h"
#include "GnomeShellActiveWindow.h"
#include "KWinActiveWindow.h"
#include "KernelTabletHost.h"
#include "LogindSystemEvents.h"
#include "NamedFrontApplication.h"
#include "ProgramLocations.h"
#include "QtClock.h"
#include "QtDisplays.h"
#include "QtFdWatcher.h"
#include "QtPlatformFallback.h"
#include "QuitOnSignal.h"
#include "SdBusConnection.h"
#include "SyslogLog.h"
#include "Trace.h"
#include "TracePlayer.h"
#include "UdevUsbHost.h"
#include "UinputEventPoster.h"
#include "UIInfo.h"
#include "WaylandDisplays.h"
#include "UinputKeyPoster.h"
#include "WlrActiveWindow.h"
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

// Where the session tells the front application: the backends tried at start-up, and the one
// that answers.
struct SessionFront {
  // KWin's and GNOME Shell's answers come over it, on the program's loop.
  std::optional<SdBusConnection> sessionBus;
  std::optional<WlrActiveWindow> wlroots;
  std::optional<KWinActiveWindow> kwin;
  std::optional<GnomeShellActiveWindow> gnome;
  std::unique_ptr<FrontApplication> front;

  // nullptr when the session tells nothing.
  FrontApplication* Choose(FdWatcher& watcher, Clock& clock, Log& log, const Locations& locations) {
    using Source = FrontApplicationChoice::Source;
    ActiveWindow* window = nullptr;
    auto start = [&](Source source, std::string& why) {
      switch (source) {
        case Source::Wlroots:
          wlroots.emplace(watcher, clock, log);
          if (wlroots->Start(why)) {
            window = &*wlroots;
            return true;
          }
          // Kept, to wait for the compositor, should no other source answer.
          if (!wlroots->NoCompositor()) wlroots.reset();
          return false;
        case Source::KWin:
          kwin.emplace(log, clock, SessionBus(log, clock, watcher));
          return (window = Started(kwin, why)) != nullptr;
        case Source::GnomeShell:
          gnome.emplace(log, clock, SessionBus(log, clock, watcher));
          return (window = Started(gnome, why)) != nullptr;
        case Source::X11:
          front = std::make_unique<X11FrontApplication>(locations);
          return true;
        case Source::None:
          break;
      }
      return false;
    };
    const FrontApplicationChoice choice =
        FrontApplicationChoice::Choose(FrontApplicationChoice::Session::FromEnvironment(), start);
    std::string line = choice.LogLine();
    if (choice.Chosen() == Source::None && wlroots) {
      // WAYLAND_DISPLAY's compositor is not there (yet, or any more): its list once it comes.
      std::string why;
      if (wlroots->Await(why)) {
        window = &*wlroots;
        line += "; the compositor's foreign-toplevel list is taken up when a compositor comes on its socket";
      } else {
        line += "; not waiting for a compositor: " + why;
      }
    }
    if (wlroots && window != &*wlroots) wlroots.reset();
    log.Write(Log::Sink::System, line);
    if (window) front = std::make_unique<NamedFrontApplication>(*window, locations);
    return front.get();
  }

  SdBusConnection& SessionBus(Log& log, Clock& clock, FdWatcher& watcher) {
    if (!sessionBus) sessionBus.emplace(log, clock, watcher, SdBusConnection::Bus::Session);
    return *sessionBus;
  }

  // The started backend, or nullptr (and none kept) when it does not start.
  template <class Backend>
  static ActiveWindow* Started(std::optional<Backend>& backend, std::string& why) {
    if (backend->Start(why)) return &*backend;
    backend.reset();
    return nullptr;
  }
};

// Whether a trace sets the front application itself.
bool TraceNamesFront(const Trace& trace) {
  return trace.frontKnown || std::any_of(trace.commands.begin(), trace.commands.end(), [](const TraceCommand& c) {
           return c.kind == TraceCommand::Kind::Front || c.kind == TraceCommand::Kind::FrontNone;
         });
}

}  // namespace

int main(int argc, char** argv) {
  // Developer switches: --root DIR puts the installation tree at DIR/Applications, the per-user
  // folder at DIR/home/.config and the program's resources at DIR/Resources; --trace FILE plays a
  // replay trace on real time in place of the USB bus and the desktop (the front application too
  // when the trace names one; otherwise the session's own).
  std::string root;
  std::string tracePath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc) {
      tracePath = argv[++i];
    } else {
      return Usage();
    }
  }
  // Installed: the tree beside the program; --root: the development tree.
  Locations locations = ProgramLocations::Find(root);
  std::optional<Trace> trace;
  if (!tracePath.empty() && !(trace = ReadTrace(tracePath))) return 2;

  SyslogLog log("T_PenBridge");
  // Started at login before any display, on a machine without one, or without Qt's plugin for
  // the session: the agent needs no window, so it runs on the offscreen platform rather than
  // not at all.
  // In a Wayland session the agent asks the compositor for the displays' layout over a
  // connection of its own and runs Qt on the offscreen platform: Qt's own Wayland connection
  // would end the program when the compositor goes, and the tablets with it.
  std::optional<WaylandDisplays> waylandLayout;
  // WAYLAND_DISPLAY's compositor is not there: its layout once it comes.
  bool awaitCompositor = false;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    // Without it Qt tries the session's platforms, and the line below says why they fail.
    std::string why;
    if (waylandLayout.emplace(log).Connect(why))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (!(awaitCompositor = waylandLayout->NoCompositor()))
      waylandLayout.reset();
  }
  QtPlatformFallback platformFallback;
  QGuiApplication app(argc, argv);
  if (const std::string line = platformFallback.Line(
          awaitCompositor
              ? "the displays' real layout is unknown until a Wayland compositor comes on its socket, so "
                "the pen maps onto the offscreen platform's one screen till then"
              : "the displays' real layout is unknown, so the pen maps onto the offscreen platform's one screen");
      !line.empty())
    log.Write(Log::Sink::System, line);
  QtClock clock;
  QtFdWatcher busWatcher;
  DBusNotificationCenter notifications(log, clock, busWatcher);
  // Its owner is who the function manager takes forwarded functions from.
  notifications.OwnName(DBusNotificationCenter::kAgentBusName);
  UinputKeyPoster keys(log);
  // Made now rather than at the first key: the desktop only reads a device some time after it
  // appears, and would miss the first keys posted into a brand-new one.
  keys.Connect();

  // The USB bus and the desktop: the real ones, or the trace's.
  FakeUsbHost traceUsb;
  FakeDisplays traceDisplays;
  FakeSystemEvents traceSystem;
  FakeFrontApplication traceFront;
  std::optional<QtFdWatcher> watcher;
  std::optional<UdevUsbHost> udev;
  std::optional<KernelTabletHost> kernelTablets;
  std::optional<CombinedUsbHost> tabletSources;
  std::optional<QtDisplays> screens;
  std::optional<SdBusConnection> systemBus;
  std::optional<LogindSystemEvents> systemEvents;
  SessionFront session;
  UsbHost* usb = &traceUsb;
  Displays* displays = &traceDisplays;
  SystemEvents* system = &traceSystem;
  FrontApplication* front = &traceFront;
  if (!trace) {
    // The catalogue's tablets through hidraw, every other tablet through the kernel's nodes.
    QtFdWatcher& fds = watcher.emplace();
    usb = &tabletSources.emplace(udev.emplace(fds, log), kernelTablets.emplace(fds, log));
    std::string why;
    if (waylandLayout && waylandLayout->Listen(fds, clock))
      displays = &*waylandLayout;
    else if (awaitCompositor && waylandLayout->Await(fds, clock, screens.emplace().ActiveDisplays(), why))
      displays = &*waylandLayout;
    else
      displays = screens ? &*screens : &screens.emplace();
    system = &systemEvents.emplace(log, systemBus.emplace(log, clock, fds, SdBusConnection::Bus::System));
  }
  if (!trace || !TraceNamesFront(*trace)) {
    // The creator-code file lies under the installation's names, known from UIInfo.xml.
    UIInfo names;
    names.Load(locations.UIInfoPath());
    locations.SetNames(names.Company(), names.Project());
    // Without a source every lookup fails and the devices keep their global profiles.
    if (FrontApplication* desktop = session.Choose(watcher ? *watcher : watcher.emplace(), clock, log, locations))
      front = desktop;
  }
  UinputEventPoster events(log, UinputEventPoster::DesktopBounds(trace ? trace->displays : displays->ActiveDisplays()));
  displays->OnChange(
      [&events, displays] { events.SetDesktopBounds(UinputEventPoster::DesktopBounds(displays->ActiveDisplays())); });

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
  // It unwatches its descriptor through the watcher, which goes before it otherwise.
  waylandLayout.reset();
  std::fprintf(stderr, "T_PenBridge: stopped\n");
  return exitCode;
}
