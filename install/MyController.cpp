#include "MyController.h"

#include "AdministratorRight.h"

MyController::MyController(Ports ports, Paths paths) : ports_(ports), paths_(std::move(paths)) {}

void MyController::Onuninstall() {
  std::vector<std::string> arguments{"--RemoveItem", paths_.driverAgent, paths_.functionManager};
  std::string tool = paths_.helperFolder + (GetMacOsVersion() ? "/AutoStarter10_5" : "/AutoStarter");
  if (ports_.authorization.CopyRights(kAdministratorRight) != Authorization::Result::Granted) return;
  // Started without waiting, as a login-item tool and the removal helper both run as root.
  ports_.launcher.Start(tool, arguments);
  ports_.launcher.Start(paths_.helperFolder + "/RemovalHelper", {});
  ports_.view.ShowSheet("warning!", "Uninstallation is complete.You must restart your computer to take effect",
                        "Restart Now", "Restart Later");
}

void MyController::Oncancel() { ports_.view.Quit(); }

void MyController::sheetDidEnd(int returnCode) {
  if (returnCode == 1) SendAppleEventToSystemProcess("rest");
  ports_.view.Quit();
}

int MyController::SendAppleEventToSystemProcess(const std::string& eventId) { return ports_.systemProcess.Send(eventId); }

bool MyController::GetMacOsVersion() const { return ports_.systemVersion.HasSystemdUserManager(); }
