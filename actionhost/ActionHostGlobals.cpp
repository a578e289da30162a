/*
 * Defines the shared name strings, which stay empty until a controller fills them.
 */
#include "ActionHostGlobals.h"

namespace actionhost {
std::string g_Company;
std::string g_Project;
std::string g_FuncMsgName;
std::string g_FuncLanguageMsg;
std::string g_FuncSetMsg;
}  // namespace actionhost
