#pragma once

#include <optional>
#include <string_view>

#include "PlistValue.h"

// A fast reader for the plain property lists the suite writes: dictionaries, arrays, keys,
// strings, integers and booleans, with the five named character entities. Anything else
// (reals, data, dates, comments, character references, unusual layout or characters,
// malformed text) answers nullopt, and the caller reads the document the general way.
// For a document it does read, the value is exactly what the general reader gives.
std::optional<PlistValue> ParseSimplePlistXml(std::string_view xml);
