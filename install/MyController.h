#pragma once

#include <string>
#include <vector>

#include "Authorization.h"
#include "PrivilegedLauncher.h"
#include "SystemProcess.h"
#include "SystemVersion.h"
#include "UninstallerView.h"

// The uninstaller window's controller: unregisters the two background programs as login
// items, starts the removal helper, then offers a restart.
class MyController {
 public:
  // Where the installation put the programs and the helpers.
  struct Paths {
    std::string driverAgent;      // .../bin/T_PenBridge
    std::string functionManager;  // .../bin/T_ActionHost
    std::string helperFolder;     // .../libexec/<suite>
  };
  struct Ports {
    Authorization& authorization;
    PrivilegedLauncher& launcher;
    SystemVersion& systemVersion;
    SystemProcess& systemProcess;
    UninstallerView& view;
  };
  MyController(Ports ports, Paths paths);

  void Onuninstall();
  void Oncancel();
  void sheetDidEnd(int returnCode);

  int SendAppleEventToSystemProcess(const std::string& eventId);
  bool GetMacOsVersion() const;  // systemd's user manager present

 private:
  Ports ports_;
  Paths paths_;
};
