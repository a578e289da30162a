#include "HidReportDescriptor.h"

#include <algorithm>

size_t HidReportDescriptor::MaxFieldsPerReport() const {
  size_t most = 0;
  for (const HidInputReport& r : inputReports) most = std::max(most, r.fields.size());
  return most;
}

size_t HidReportDescriptor::MaxReportBytes() const {
  size_t most = 0;
  for (const HidInputReport& r : inputReports) most = std::max<size_t>(most, (r.bitLength + 7) / 8);
  return most + (usesReportIDs ? 1 : 0);
}
