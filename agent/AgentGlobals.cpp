#include "AgentGlobals.h"

#include "CTabletDevice.h"
#include "SettingsProblemLog.h"
#include "VirtualMouse.h"

AgentPlatform* g_Platform = nullptr;
std::string g_Company;
std::string g_Project;
std::string g_PreMainWord;
std::string g_FuncMsgName;
int32_t g_nDebugLevel = 0;
std::unique_ptr<DeviceXmlManager> g_DeviceXml;
std::unique_ptr<VirtualMouse> g_VirtualMouse;
std::array<std::unique_ptr<CTabletDevice>, kTabletSlots> g_TabletDevice;
std::string g_NowAppIdenfifier;
uint32_t g_AppType = 0;
int32_t ScrollValueStatus[4] = {0, 0, 0, 0};
bool g_bSetLockButton = false;
bool g_bSetMouseButton1Lock = false;
std::unique_ptr<SettingsProblemLog> g_SettingsProblemLog;
