// Uninstaller: removes the suite after asking for the administrator right.
#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "LogindSystemProcess.h"
#include "MyController.h"
#include "PkexecLauncher.h"
#include "PolkitAuthorization.h"
#include "ProgramLocations.h"
#include "SdBusConnection.h"
#include "QtClock.h"
#include "QtFdWatcher.h"
#include "QtPlatformFallback.h"
#include "SyslogLog.h"
#include "SystemdSystemVersion.h"
#include "UninstallerWindow.h"

int main(int argc, char** argv) {
  // A window and nothing else: without a display it says why and ends, rather than abort.
  QtPlatformFallback platformFallback;
  QApplication app(argc, argv);
  if (const std::string why = platformFallback.Why(); !why.empty()) {
    std::fprintf(stderr, "Uninstaller: the uninstaller's window cannot be shown: no display (%s)\n", why.c_str());
    return 1;
  }
  std::string self = ProgramLocations::ExecutablePath();
  std::filesystem::path bin = std::filesystem::path(self).parent_path();
  SyslogLog log("Uninstaller");
  PolkitAuthorization authorization;
  PkexecLauncher launcher;
  SystemdSystemVersion systemVersion;
  QtClock clock;
  QtFdWatcher busWatcher;
  SdBusConnection systemBus(log, clock, busWatcher, SdBusConnection::Bus::System);
  LogindSystemProcess systemProcess(log, systemBus);
  UninstallerWindow window([&app] { app.quit(); });
  MyController controller({authorization, launcher, systemVersion, systemProcess, window},
                          {(bin / "T_PenBridge").string(), (bin / "T_ActionHost").string(),
                           ProgramLocations::HelperFolder(self)});
  window.SetController(&controller);
  window.show();
  return app.exec();
}
