#pragma once

#include <string>

#include "LanguageXml.h"

namespace settings {

// An editor's caption: the language's text for the key, or the English default while no
// language is set.
inline std::string EditorCaption(const LanguageXml* language, const char* key, const char* fallback) {
  return language ? language->GetString(key, fallback) : std::string(fallback);
}

}  // namespace settings
