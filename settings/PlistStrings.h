#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "PlistValue.h"

namespace settings {

// The string under the key of a dictionary value; nullptr when the value is no dictionary,
// lacks the key or holds another type there.
inline const std::string* StringIn(const PlistValue& entry, std::string_view key) {
  const PlistValue* value = entry.Find(key);
  return value ? value->AsString() : nullptr;
}

// StringIn of the array's entry at the position; empty out of range or when missing.
inline std::string StringInEntry(const PlistArray& array, int position, std::string_view key) {
  if (position < 0 || static_cast<size_t>(position) >= array.size()) return {};
  const std::string* text = StringIn(array[static_cast<size_t>(position)], key);
  return text ? *text : std::string();
}

// Whether the array lists this string; entries of other types are skipped.
inline bool HoldsString(const PlistArray& array, std::string_view text) {
  return std::ranges::any_of(array, [text](const PlistValue& entry) {
    const std::string* s = entry.AsString();
    return s && *s == text;
  });
}

}  // namespace settings
