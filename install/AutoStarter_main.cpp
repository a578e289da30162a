// AutoStarter: adds or removes login items in the XDG autostart folder of every user.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "AutoStarter.h"
#include "Locations.h"
#include "LoginItemCommand.h"
#include "ProgramLocations.h"
#include "XdgAutostartPreferences.h"

int main(int argc, char** argv) {
  // As root (through pkexec, or the package's scripts) only the suite's own programs, named
  // at installation in a file beside this tool.
  std::optional<std::vector<std::string>> allowed;
  if (::geteuid() == 0) allowed = LoginItemCommand::ReadAllowedPrograms(ProgramLocations::ExecutablePath());
  const char* home = std::getenv("HOME");
  XdgAutostartPreferences anyUser("/etc/xdg/autostart");
  XdgAutostartPreferences currentUser(
      Locations::UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), home ? home : "") + "/autostart");
  AutoStarter starter(anyUser, currentUser, allowed);
  const int status = starter.Run(std::vector<std::string>(argv + 1, argv + argc));
  for (const std::string& error : starter.Errors()) std::fprintf(stderr, "AutoStarter: %s\n", error.c_str());
  return status;
}
