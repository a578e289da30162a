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

// The location ID of the n-th tablet the kernel drives (its evdev nodes): bus 0 with bits 20-23
// all set, which neither a packed path (bus 0 is no USB bus) nor a device number (below 2^20)
// ever gives, so the two device sources never share one.
uint32_t KernelTabletLocationID(uint32_t n);
