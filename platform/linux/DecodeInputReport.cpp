#include "DecodeInputReport.h"

namespace {

int32_t ReadField(std::span<const uint8_t> payload, const HidInputField& field) {
  uint64_t bits = 0;
  const uint32_t firstByte = field.bitOffset / 8;
  const uint32_t shift = field.bitOffset % 8;
  const uint32_t lastByte = (field.bitOffset + field.bitSize - 1) / 8;
  for (uint32_t b = firstByte; b <= lastByte; ++b) bits |= static_cast<uint64_t>(payload[b]) << (8 * (b - firstByte));
  bits >>= shift;
  const uint32_t size = field.bitSize;
  uint32_t value = static_cast<uint32_t>(size >= 32 ? bits : bits & ((uint64_t{1} << size) - 1));
  if (field.isSigned && size < 32 && (value >> (size - 1)) & 1) value |= ~uint32_t{0} << size;
  return static_cast<int32_t>(value);
}

}  // namespace

size_t DecodeInputReport(const HidReportDescriptor& descriptor, std::span<const uint8_t> report,
                         std::span<HidValue> out) {
  uint8_t reportID = 0;
  std::span<const uint8_t> payload = report;
  if (descriptor.usesReportIDs) {
    if (report.empty()) return 0;
    reportID = report[0];
    payload = report.subspan(1);
  }
  const HidInputReport* layout = descriptor.InputReport(reportID);
  if (!layout) return 0;
  const uint64_t availableBits = uint64_t{payload.size()} * 8;
  size_t n = 0;
  for (const HidInputField& field : layout->fields) {
    if (n == out.size()) break;
    if (field.bitSize == 0 || uint64_t{field.bitOffset} + field.bitSize > availableBits) continue;
    out[n++] = HidValue{field.cookie, ReadField(payload, field)};
  }
  return n;
}
