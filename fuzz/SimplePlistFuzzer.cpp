// The suite's own fast property-list reader against libplist: whenever the fast reader takes
// a text, it must read exactly what libplist reads; then the whole reading path (which falls
// back to libplist) must not fail on any text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ParseSimplePlistXml.h"
#include "PlistCanon.h"
#include "PlistValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  if (std::optional<PlistValue> fast = ParseSimplePlistXml(xml)) {
    const std::string general = plist_canon::Libplist(xml);
    const std::string mine = plist_canon::Canon(*fast);
    if (mine != general) {
      std::fprintf(stderr, "the fast reader differs from libplist\nfast:    %s\nlibplist: %s\n", mine.c_str(),
                   general.c_str());
      std::abort();
    }
  }
  PlistValue::FromXml(xml);
  return 0;
}
