#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Locations.h"
#include "Trace.h"
#include "UhidDevice.h"

// A catalogued tablet as a uhid device makes it: its name and USB identity from the
// catalogue, its report descriptor from Database/<device id>/ReportDescriptor.hex beside its
// documents, and its reports
// built from the bytes of a replay trace's report lines.
class VirtualTablet {
 public:
  // Report ID, the pad byte at element position 0, then raw bytes 1 to 7.
  static constexpr size_t kReportBytes = 9;
  using Report = std::array<uint8_t, kReportBytes>;

  // nullopt, with why in error, when the tablet is not catalogued or has no descriptor.
  static std::optional<VirtualTablet> Load(const Locations& locations, uint16_t vendor, uint16_t product,
                                           std::string& error);
  // Pairs of hex digits; '#' starts a comment that runs to the end of the line.
  static std::vector<uint8_t> ParseHexText(std::string_view text);

  const UhidDevice::Identity& Identity() const { return identity_; }
  const std::vector<uint8_t>& Descriptor() const { return descriptor_; }
  // The report of a trace line (missing bytes are zero); nullopt when the tablet has no
  // report of that kind.
  std::optional<Report> ReportOf(TraceCommand::ReportKind kind, std::span<const uint8_t> bytes) const;

 private:
  UhidDevice::Identity identity_;
  std::vector<uint8_t> descriptor_;
  std::array<uint8_t, 4> reportIDs_{};  // by TraceCommand::ReportKind; 0 for none
};
