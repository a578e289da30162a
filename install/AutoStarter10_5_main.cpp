// AutoStarter10_5: adds or removes login items as systemd units of every user's session.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "Locations.h"
#include "LoginItemCommand.h"
#include "MyLSSharedFileList.h"
#include "PolkitAuthorization.h"
#include "ProgramLocations.h"
#include "SystemdUserUnits.h"

int main(int argc, char** argv) {
  // As root (through pkexec, or the package's scripts) only the suite's own programs, named
  // at installation in a file beside this tool.
  std::optional<std::vector<std::string>> allowed;
  if (::geteuid() == 0) allowed = LoginItemCommand::ReadAllowedPrograms(ProgramLocations::ExecutablePath());
  const char* home = std::getenv("HOME");
  SystemdUserUnits units("/etc/systemd/user",
                         Locations::UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), home ? home : "") + "/systemd/user");
  PolkitAuthorization authorization;
  MyLSSharedFileList tool(units, authorization, allowed);
  const int status = tool.Run(std::vector<std::string>(argv + 1, argv + argc));
  for (const std::string& error : tool.Errors()) std::fprintf(stderr, "AutoStarter10_5: %s\n", error.c_str());
  return status;
}
