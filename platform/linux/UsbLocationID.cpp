#include "UsbLocationID.h"

namespace {

constexpr int kMaxLevels = 6;

bool PackPortPath(std::string_view devpath, uint32_t& packed) {
  packed = 0;
  if (devpath.empty() || devpath == "0") return false;
  int level = 0;
  uint32_t port = 0;
  bool digits = false;
  for (size_t i = 0; i <= devpath.size(); ++i) {
    if (i == devpath.size() || devpath[i] == '.') {
      if (!digits || port == 0 || port > 15 || level == kMaxLevels) return false;
      packed |= port << (20 - 4 * level);
      ++level;
      port = 0;
      digits = false;
    } else if (devpath[i] >= '0' && devpath[i] <= '9') {
      port = port * 10 + static_cast<uint32_t>(devpath[i] - '0');
      if (port > 15) return false;
      digits = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

uint32_t UsbLocationID(uint32_t busNumber, std::string_view devpath, uint32_t deviceNumber) {
  uint32_t packed = 0;
  const uint32_t bus = (busNumber & 0xFF) << 24;
  if (PackPortPath(devpath, packed)) return bus | packed;
  return bus | (deviceNumber & 0xFFFFF);
}

uint32_t KernelTabletLocationID(uint32_t serial) { return 0x00F00000u | (serial & 0xFFFFF); }
