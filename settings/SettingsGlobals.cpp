#include "SettingsGlobals.h"

#include "Notifications.h"
#include "PlistValue.h"

namespace settings {
std::string g_Company;
std::string g_Project;
std::string g_PreMainWord;
bool g_bDebug = false;

std::string NotificationName(std::string_view baseName) {
  if (g_PreMainWord.empty()) return std::string(baseName);
  std::string name = g_PreMainWord;
  name += '_';
  name += baseName;
  return name;
}
void PostSetDevice(Notifications& notifications, int32_t deviceID) {
  PlistDict info;
  info.emplace("Device", PlistValue(int64_t{deviceID}));
  notifications.Post(NotificationName("T_NivoCenter_SetDevice"), info);
}

}  // namespace settings
