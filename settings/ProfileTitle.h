#pragma once

#include <string>
#include <string_view>

class LanguageXml;

namespace settings {

// What the profile pop-up shows for a profile: the global profile as all applications, the
// settings window's own as this window, any other by its installed desktop entry's name
// (installedName, empty when none is installed), else by the name stored with it, else by its
// identifier.
std::string ProfileTitle(const LanguageXml* language, std::string_view identifier, std::string_view storedName,
                         std::string_view installedName);

}  // namespace settings
