#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "AgentPlatform.h"
#include "DeviceXmlManager.h"

class CTabletDevice;
class VirtualMouse;
class SettingsProblemLog;

inline constexpr int kTabletSlots = 32;

// Process-wide state of the agent. The controller's constructor fills it and its
// destructor clears it, so a fresh controller means fresh state.
extern AgentPlatform* g_Platform;
extern std::string g_Company;
extern std::string g_Project;
extern std::string g_PreMainWord;
extern std::string g_FuncMsgName;
extern int32_t g_nDebugLevel;
extern std::unique_ptr<DeviceXmlManager> g_DeviceXml;
extern std::unique_ptr<VirtualMouse> g_VirtualMouse;
extern std::array<std::unique_ptr<CTabletDevice>, kTabletSlots> g_TabletDevice;
extern std::string g_NowAppIdenfifier;
extern uint32_t g_AppType;
extern int32_t ScrollValueStatus[4];
extern bool g_bSetLockButton;
extern bool g_bSetMouseButton1Lock;
// Default-level lines for settings files that leave a tablet unusable or a setting unsaved.
extern std::unique_ptr<SettingsProblemLog> g_SettingsProblemLog;
