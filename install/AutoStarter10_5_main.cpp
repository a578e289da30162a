// AutoStarter10_5: adds or removes login items as systemd units of every user's session.
#include <cstdlib>
#include <string>
#include <vector>

#include "Locations.h"
#include "MyLSSharedFileList.h"
#include "PolkitAuthorization.h"
#include "SystemdUserUnits.h"

int main(int argc, char** argv) {
  const char* home = std::getenv("HOME");
  SystemdUserUnits units("/etc/systemd/user",
                         Locations::UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), home ? home : "") + "/systemd/user");
  PolkitAuthorization authorization;
  MyLSSharedFileList(units, authorization).Run(std::vector<std::string>(argv + 1, argv + argc));
  return 0;
}
