#pragma once

#include <cstdint>
#include <vector>

#include "UsbHost.h"

// The HID element tree of a made-up tablet: one usage page 13 collection holding, for each
// report kind whose report ID is not 0 (pen, board, tablet mouse, command, in that order),
// one usage 0xEE collection of one-byte elements of that report ID at positions 0, 1, ...
// The pen has fourteen positions and the tablet mouse ten, so that their wider layouts can be
// fed; the others eight.
struct FakeTabletTree {
  static std::vector<HidElement> Build(uint32_t penID, uint32_t boardID, uint32_t tmouseID, uint32_t commandID);
  // Cookie of the element of a kind (0 pen, 1 board, 2 tablet mouse, 3 command) at a position.
  static uint32_t Cookie(int kind, int position) { return 0x100u * static_cast<uint32_t>(kind + 1) + position; }
};
