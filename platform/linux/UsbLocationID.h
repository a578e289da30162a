#pragma once

#include <cstdint>
#include <string_view>

// A location ID for a USB device that stays the same for as long as it sits in the same
// port: the bus number in the top 8 bits, then the port path from the root hub down, one
// port per 4 bits (so "3-1.4" gives 0x03140000). Paths that do not fit (a port above 15,
// more than six levels) fall back to the bus number and the device number, which leaves
// bits 20-23 zero and so never meets a packed path (whose first port is at least 1).
// devpath is the kernel's port path ("1.4"; "0" for a root hub).
uint32_t UsbLocationID(uint32_t busNumber, std::string_view devpath, uint32_t deviceNumber);

// A location ID for the serial-th tablet found by its kernel evdev nodes: bus 0, which no USB
// bus has, with bits 20-23 all set, which a virtual (uhid) device's location on bus 0 never has.
// The two sources of one agent must never name two devices alike.
uint32_t KernelTabletLocationID(uint32_t serial);
