#include "ProfileTitle.h"

#include "Caption.h"
#include "ProfileXml.h"

namespace settings {

std::string ProfileTitle(const LanguageXml* language, std::string_view identifier, std::string_view storedName,
                         std::string_view installedName) {
  if (identifier == kGlobalAppIdentifier) return CaptionOf(language, "VIEW_BASE_ALL_APPLICATIONS", "All Applications");
  if (identifier == kTCompanyAppIdentifier) return CaptionOf(language, "VIEW_BASE_THIS_WINDOW", "This Settings Window");
  if (!installedName.empty()) return std::string(installedName);
  if (!storedName.empty()) return std::string(storedName);
  return std::string(identifier);
}

}  // namespace settings
