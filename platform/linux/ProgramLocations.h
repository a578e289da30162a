#pragma once

#include <string>

#include "Locations.h"

// Where an installed program finds its installation tree and resources: beside its own
// file, in <exe>/../share/<suite>, so that any installation prefix works. A development
// root given with --root wins.
class ProgramLocations {
 public:
  // The one call of every main(): root from --root, or empty for the installed tree.
  static Locations Find(const std::string& root);
  // The installed tree of the program file exe (an absolute path); the per-user tree in
  // the user's configuration folder from the environment.
  static Locations ForExecutable(const std::string& exe);
  // <exe>/../share/<suite>, made absolute and without "..".
  static std::string ShareFolder(const std::string& exe);
  // <exe>/.. /libexec/<suite>, where the helpers that users never start lie.
  static std::string HelperFolder(const std::string& exe);
  // The running program's own file; empty when the system will not tell.
  static std::string ExecutablePath();
  // The file of the suite's program of this name beside the running one; empty when the
  // running program's own file is unknown.
  static std::string SiblingProgram(const std::string& name);
  // The agent's program file name.
  static constexpr const char* kAgentProgram = "T_PenBridge";
};
