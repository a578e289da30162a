#include "SettingsGlobals.h"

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
}  // namespace settings
