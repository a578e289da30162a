#pragma once

#include <cstdint>
#include <string>

// What a kernel-driven tablet is: from its evdev nodes, then from libwacom where it knows
// the tablet. Sizes are in the pen node's own units (the mapping document's tablet size).
struct KernelTabletFacts {
  // The reports its element layout carries: pen (RawDataType 2), board (RawDataType 0) and
  // tablet mouse (RawDataType 1).
  static constexpr uint8_t kPenReportID = 2;
  static constexpr uint8_t kBoardReportID = 3;
  static constexpr uint8_t kTMouseReportID = 4;
  // The tablet-mouse report has room for this many buttons.
  static constexpr int32_t kMaxTMouseButtons = 7;

  uint16_t vendorID = 0;
  uint16_t productID = 0;
  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  int32_t penButtons = 0;  // barrel buttons, not the tip
  bool eraser = false;
  int32_t padButtons = 0;
  int32_t strips = 0;
  int32_t rings = 0;
  // A puck or lens cursor: its buttons and wheels.
  bool tmouse = false;
  int32_t tmouseButtons = 0;
  bool tmouseVerticalWheel = false;
  bool tmouseHorizontalWheel = false;
  std::string layoutPicture;  // libwacom's SVG of the tablet, empty without one
  bool knownToLibwacom = false;
};
