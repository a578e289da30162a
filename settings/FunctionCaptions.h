#pragma once

#include <string_view>

namespace settings {

// The window's own caption of every function and function group in English, German and
// French, so that no identifier reaches the screen when a language table lacks a key.
class FunctionCaptions {
 public:
  // The language key of a function: the catalogue's, or the window's own for the functions
  // the catalogue gives none; empty for a name no catalogue lists.
  static std::string_view FunctionKey(std::string_view name);
  static std::string_view GroupKey(std::string_view group);
  // The built-in text of a key in a language ("en", "de", "fr"; any other gives English);
  // empty for an unknown key.
  static std::string_view BuiltIn(std::string_view key, std::string_view languageID);
};

}  // namespace settings
