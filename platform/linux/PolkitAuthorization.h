#pragma once

#include "Authorization.h"

// Asks polkit whether this process holds an action, letting its agent ask the user for a
// password (pkcheck). A process running as root holds every right without asking.
class PolkitAuthorization : public Authorization {
 public:
  Result CopyRights(const std::string& right) override;
  // pkcheck's answer: 0 authorized, 2 the dialog was dismissed, else not authorized.
  static Result FromPkcheckStatus(int status);
  // This process as polkit names it: "pid,start-time,uid".
  static std::string ProcessSubject();
};
