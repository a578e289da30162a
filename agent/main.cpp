// T_PenBridge: the driver agent, a windowless process on the Qt event loop.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "AgentGlobals.h"
#include "DIController.h"
#include "FakeDisplays.h"
#include "FakeEventPoster.h"
#include "FakeFrontApplication.h"
#include "FakeKeyPoster.h"
#include "FakeNotificationCenter.h"
#include "FakeSystemEvents.h"
#include "FakeUsbHost.h"
#include "QtClock.h"
#include "QuitOnSignal.h"
#include "SyslogLog.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: T_PenBridge [--root DIR]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  // Developer switch: --root DIR puts the installation tree at DIR/Applications, the home
  // folder at DIR/home and the program's resources at DIR/Resources.
  Locations locations;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      std::string root = argv[++i];
      locations = Locations(root + "/Applications", root + "/home", root + "/Resources");
    } else {
      return Usage();
    }
  }

  QCoreApplication app(argc, argv);
  QtClock clock;
  SyslogLog log("T_PenBridge");
  FakeNotificationCenter notifications;
  FakeUsbHost usb;
  FakeEventPoster events;
  events.SetConnectable(false);
  FakeKeyPoster keys;
  FakeDisplays displays;
  FakeFrontApplication front;
  FakeSystemEvents system;
  AgentPlatform platform{clock, log, notifications, usb, events, keys, displays, front, system, locations};

  int exitCode = 0;
  {
    DIController controller(platform);
    controller.awakeFromNib();
    int attached = 0;
    for (const auto& d : g_TabletDevice) attached += d ? 1 : 0;
    std::fprintf(stderr, "T_PenBridge: started as %s, %d catalogued device(s), %d attached\n", g_PreMainWord.c_str(),
                 g_DeviceXml->GetDeviceListXml().GetDeviceCount(), attached);

    QuitOnSignal quit([&](int signo) {
      std::fprintf(stderr, "T_PenBridge: signal %d, quitting\n", signo);
      controller.applicationWillTerminate();
      app.quit();
    });
    exitCode = app.exec();
  }
  std::fprintf(stderr, "T_PenBridge: stopped\n");
  return exitCode;
}
