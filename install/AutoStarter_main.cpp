// AutoStarter: adds or removes login items in the XDG autostart folder of every user.
#include <cstdlib>
#include <string>
#include <vector>

#include "AutoStarter.h"
#include "Locations.h"
#include "XdgAutostartPreferences.h"

int main(int argc, char** argv) {
  const char* home = std::getenv("HOME");
  XdgAutostartPreferences anyUser("/etc/xdg/autostart");
  XdgAutostartPreferences currentUser(
      Locations::UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), home ? home : "") + "/autostart");
  AutoStarter(anyUser, currentUser).Run(std::vector<std::string>(argv + 1, argv + argc));
  return 0;
}
