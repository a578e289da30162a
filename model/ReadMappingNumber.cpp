/*
 * Converts between property-list values and the floats and strings that mapping records hold.
 */
#include "ReadMappingNumber.h"

#include <cmath>
#include <cstdint>

// out is untouched when the key is absent, so the caller's default survives.
bool ReadMappingNumber(const PlistDict& dict, std::string_view key, float& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  out = static_cast<float>(it->second.IntValue());
  return true;
}

PlistValue MappingNumberValue(float value) {
  // NaN would fail both comparisons below and reach the cast, so it is caught here.
  if (!std::isfinite(value)) return PlistValue(int64_t{0});
  // Beyond +-2^63 the cast is undefined; such sizes are nonsense anyway.
  if (value >= 9.2e18f) return PlistValue(INT64_MAX);
  if (value <= -9.2e18f) return PlistValue(INT64_MIN);
  return PlistValue(static_cast<int64_t>(value));
}

std::optional<std::string> ReadMappingString(const PlistDict& dict, std::string_view key) {
  auto it = dict.find(key);
  if (it == dict.end() || !it->second.IsString()) return std::nullopt;
  return *it->second.AsString();
}
