#pragma once

#include <optional>
#include <string_view>

#include "PlistValue.h"

// A fast reader for the plain property lists the suite writes: dictionaries, arrays, keys,
// strings (any bytes above ASCII included), integers, plain decimal reals and booleans, with
// the five named character entities. It takes linear time, where libplist's parser grows with the square of a large
// dictionary or array. Anything else (data, dates, comments, character references, unusual
// layout or characters, malformed text) answers nullopt, and the caller reads the document the general way.
// For a document it does read, the value is exactly what the general reader gives.
std::optional<PlistValue> ParseSimplePlistXml(std::string_view xml);
