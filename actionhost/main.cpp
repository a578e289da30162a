// T_ActionHost: the function manager, a windowless process on the Qt event loop that shows
// its on-screen windows only while a function runs.
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ActionHostGlobals.h"
#include "Controller.h"
#include "DBusFileManager.h"
#include "DBusNotificationCenter.h"
#include "EchoKeyPoster.h"
#include "LogindSystemProcess.h"
#include "MprisMediaPlayer.h"
#include "ProcProcessInspector.h"
#include "ProgramLocations.h"
#include "QtClipboard.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtDisplays.h"
#include "QtOverlayWindow.h"
#include "QtPlatformFallback.h"
#include "QtPreferences.h"
#include "QtResolutionPanel.h"
#include "QtSmartSearchPanel.h"
#include "QtWorkspace.h"
#include "QuitOnSignal.h"
#include "SdBusConnection.h"
#include "SyslogLog.h"
#include "UinputEventPoster.h"
#include "UinputKeyPoster.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: T_ActionHost [--root DIR] [--log-keys]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  // Developer switch: --root DIR puts the installation tree at DIR/Applications, the per-user
  // folder at DIR/home/.config and the program's resources at DIR/Resources.
  std::string root;
  // Developer switch: --log-keys writes every key posted to standard error as well.
  bool logKeys = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else if (std::strcmp(argv[i], "--log-keys") == 0) {
      logKeys = true;
    } else {
      return Usage();
    }
  }
  // Installed: the tree beside the program; --root: the development tree.
  Locations locations = ProgramLocations::Find(root);

  SyslogLog log("T_ActionHost");
  // Its work is keys, events and bus calls; without a display it goes on without its windows.
  QtPlatformFallback platformFallback;
  QApplication app(argc, argv);
  if (const std::string line = platformFallback.Line(
          "its panels and overlays are not seen, the clipboard is its own, and the displays' real layout is unknown");
      !line.empty())
    log.Write(Log::Sink::System, line);
  // Its windows come and go; none of them ends the program.
  app.setQuitOnLastWindowClosed(false);

  QtClock clock;
  // Who may make this program act; it outlives the centre that asks it.
  ProcProcessInspector processInspector;
  SenderGate agentGate(log, clock, processInspector, ProgramLocations::SiblingProgram(ProgramLocations::kAgentProgram));
  QtFdWatcher busWatcher;
  DBusNotificationCenter notifications(log, clock, busWatcher);
  // The virtual keyboard is made now (the desktop would miss the first keys posted into a
  // brand-new device), the event devices on first use; without uinput the keys are dropped
  // and that is logged once.
  UinputKeyPoster uinputKeys(log);
  uinputKeys.Connect();
  EchoKeyPoster echoKeys(uinputKeys, log);
  KeyPoster& keys = logKeys ? static_cast<KeyPoster&>(echoKeys) : uinputKeys;
  QtDisplays displays;
  UinputEventPoster events(log, UinputEventPoster::DesktopBounds(displays.ActiveDisplays()));
  QtWorkspace workspace;
  QtClipboard clipboard;
  // The file manager and the desktop's file search over the session bus.
  // The desktop's services over sd-bus connections on the program's own loop.
  SdBusConnection sessionBus(log, clock, busWatcher, SdBusConnection::Bus::Session);
  SdBusConnection systemBus(log, clock, busWatcher, SdBusConnection::Bus::System);
  DBusFileManager fileManager(log, sessionBus);
  // --root: the development tree's home folder beside its per-user folder.
  const std::string homeFolder = root.empty() ? QDir::homePath().toStdString() : root + "/home";
  // Shut-down, restart and sleep through logind; media scripts to the first MPRIS player.
  LogindSystemProcess systemProcess(log, systemBus);
  MprisMediaPlayer player(log, sessionBus);
  QtPreferences preferences;
  QtOverlayWindow overlay;
  QtResolutionPanel resolution;
  QtSmartSearchPanel searchPanel;
  ActionHostPlatform platform{clock,       log,        notifications, keys,    events,      workspace,
                              clipboard,   fileManager, systemProcess, player,  preferences, locations,
                              homeFolder,  overlay,    resolution,    searchPanel};


  int exitCode = 0;
  {
    Controller controller(platform);
    // Forwarded functions open files, type keys and power off: only the agent may send them.
    notifications.AcceptOnlyFromProgram(actionhost::g_FuncMsgName, agentGate);
    controller.awakeFromNib();
    searchPanel.SetSearchHandler([&controller] { controller.GetSmartSearchPanel().OnPanelSearch(); });
    QuitOnSignal quit([&](int signo) {
      std::fprintf(stderr, "T_ActionHost: signal %d, quitting\n", signo);
      app.quit();
    });
    // Said once a signal ends it cleanly.
    std::fprintf(stderr, "T_ActionHost: started, listening for %s\n", actionhost::g_FuncMsgName.c_str());
    exitCode = app.exec();
    searchPanel.SetSearchHandler({});
  }
  std::fprintf(stderr, "T_ActionHost: stopped\n");
  return exitCode;
}
