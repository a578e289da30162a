#pragma once

#include <string>
#include <string_view>

#include "LanguageXml.h"

namespace settings {

// The text of a language key; the English fallback without a language or when the selected
// table lacks the key.
inline std::string CaptionOf(const LanguageXml* language, std::string_view key, std::string_view fallback) {
  return language ? language->GetString(key, fallback) : std::string(fallback);
}

}  // namespace settings
