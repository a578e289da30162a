#pragma once

#include <cstdint>
#include <span>

#include "HidReportDescriptor.h"

// Reads a HID report descriptor (short and long items, collections, usage pages, usages and
// usage ranges, report IDs, sizes and counts, logical minimum for signedness, push/pop). Every input field
// of count N gives N elements; collections and input elements get cookies in descriptor
// order from firstCookie on, so the same descriptor always yields the same cookies.
//
// A malformed descriptor never reads past its end: parsing stops at the first fault (a
// truncated item, an absurd size or count, an unbalanced collection), keeps what came
// before, and names the fault; open collections are closed. Bounds: report size
// 256 bits, report count 4096, 8192 elements, 64 nested collections, 16 pushes, 16 KiB per
// report.
class HidReportDescriptorParser {
 public:
  static HidReportDescriptor Parse(std::span<const uint8_t> bytes, uint32_t firstCookie = 1);
};
