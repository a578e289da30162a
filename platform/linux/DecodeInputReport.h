#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "HidReportDescriptor.h"

// Turns one raw input report (as hidraw hands it over: report ID byte first when the
// descriptor numbers its reports) into (cookie, value) pairs in descriptor order, written to
// out; answers how many. Fields that lie past the end of a short report, and values that
// do not fit in out, are left out; an unknown report ID gives none. Allocates nothing.
size_t DecodeInputReport(const HidReportDescriptor& descriptor, std::span<const uint8_t> report,
                         std::span<HidValue> out);
