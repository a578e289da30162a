#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "UsbHost.h"

// Where one input value sits in its report: a bit range after the report ID byte.
struct HidInputField {
  uint32_t cookie = 0;
  uint32_t bitOffset = 0;
  uint8_t bitSize = 0;  // 1..32; wider fields give their low 32 bits
  bool isSigned = false;
};

// The input fields of one report ID, in descriptor order.
struct HidInputReport {
  uint8_t reportID = 0;
  uint32_t bitLength = 0;  // payload, without the report ID byte
  std::vector<HidInputField> fields;
};

// What a report descriptor says: the element tree and how to read each input report.
struct HidReportDescriptor {
  std::vector<HidElement> elements;  // top-level elements (application collections first-class)
  std::vector<HidInputReport> inputReports;  // in order of first appearance
  std::array<int16_t, 256> reportIndex;  // report ID -> index into inputReports, -1 for none
  bool usesReportIDs = false;  // reports then start with their ID byte
  uint32_t firstCookie = 1;
  uint32_t nextCookie = 1;  // one past the last cookie given
  std::string fault;  // empty when the whole descriptor was understood

  HidReportDescriptor() { reportIndex.fill(-1); }
  const HidInputReport* InputReport(uint8_t reportID) const {
    int16_t i = reportIndex[reportID];
    return i < 0 ? nullptr : &inputReports[static_cast<size_t>(i)];
  }
  // The most values one report can give, and the most bytes one report can take.
  size_t MaxFieldsPerReport() const;
  size_t MaxReportBytes() const;
};
