#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Process-wide values of the settings application, set by the controller's constructor and
// cleared by its destructor. In their own namespace: the agent and the function manager have
// globals of the same names and a test program may link them together.
class Notifications;

namespace settings {
extern std::string g_Company;
extern std::string g_Project;
extern std::string g_PreMainWord;
extern bool g_bDebug;

// "prefix_base", or the base alone while there is no prefix.
std::string NotificationName(std::string_view baseName);
// Asks the agent to reload the device's documents after a tab saved one.
void PostSetDevice(Notifications& notifications, int32_t deviceID);
}  // namespace settings
