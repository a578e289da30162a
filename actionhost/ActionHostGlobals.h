#pragma once

#include <string>

// Process-wide names of the function manager, set by the controller's constructor and
// cleared by its destructor. They live in their own namespace because the agent has
// globals of the same names and both run in one process in the replay tool.
namespace actionhost {
extern std::string g_Company;
extern std::string g_Project;
extern std::string g_FuncMsgName;
extern std::string g_FuncLanguageMsg;
extern std::string g_FuncSetMsg;
}  // namespace actionhost
