#pragma once

#include <string>

#include "SharedLoginItemList.h"

// Login items as systemd user units: the global list is the folder of every user's units
// ("/etc/systemd/user"), the session list this user's ("$XDG_CONFIG_HOME/systemd/user").
// One service unit per item, started with the graphical session (a link in
// graphical-session.target.wants), the list in file-name order; only the suite's own units
// (its file-name prefix) belong to it. An item resolves to its program while that file exists.
class SystemdUserUnits : public SharedLoginItemLists {
 public:
  SystemdUserUnits(std::string globalFolder, std::string sessionFolder);
  std::unique_ptr<SharedLoginItemList> Create(bool global) override;

  static constexpr const char* kWantsFolder = "graphical-session.target.wants";
  static constexpr const char* kHideKey = "X-TabletSuite-HideOnLaunch";
  // ExecStart's program word as systemd reads it; empty for a path systemd would not run
  // (relative, or with a control character, a quote or a backslash).
  static std::string QuoteExecStart(const std::string& path);
  // The program an ExecStart value names.
  static std::string ExecStartProgram(const std::string& value);

 private:
  std::string globalFolder_;
  std::string sessionFolder_;
};
