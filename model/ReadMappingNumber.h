#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PlistValue.h"

// Numbers of the mapping document are read with integer conversion (so "12" and 12.9
// both read as 12), held as floats, and written back truncated toward zero.

// Sets out from dict[key] when the key is present; answers whether it was.
bool ReadMappingNumber(const PlistDict& dict, std::string_view key, float& out);
// The property-list integer a held float is written as; non-finite values write 0.
PlistValue MappingNumberValue(float value);
// The string under key; nullopt when absent or not a string, so that a mode of the
// wrong type counts as absent.
std::optional<std::string> ReadMappingString(const PlistDict& dict, std::string_view key);
