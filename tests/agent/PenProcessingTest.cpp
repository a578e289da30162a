#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AgentFixture.h"
#include "CTabletDevice.h"
#include "ParsePenData.h"
#include "PlistValue.h"
#include "VirtualMouse.h"

namespace {

constexpr int kPenReport = 0;
constexpr uint32_t kLoc = 0x14100000;
constexpr int32_t kId = 305397776;
enum : uint32_t { kLeftDown = 1, kLeftUp = 2, kRightDown = 3, kMoved = 5, kProximity = 24 };

// Bytes 1..7 of a pen report: proximity and buttons, x, y, pressure.
[[maybe_unused]] std::vector<uint8_t> PenBytes(int x, int y, uint8_t buttons, int pressure, bool inProximity) {
  return {static_cast<uint8_t>((inProximity ? 0x80 : 0) | (buttons & 0x0F)),
          static_cast<uint8_t>(x & 0xFF),
          static_cast<uint8_t>(x >> 8),
          static_cast<uint8_t>(y & 0xFF),
          static_cast<uint8_t>(y >> 8),
          static_cast<uint8_t>(pressure & 0xFF),
          static_cast<uint8_t>((pressure >> 8) & 3)};
}

[[maybe_unused]] NXTabletPointData PointRecord(const PostedEvent& e) {
  NXTabletPointData record;
  std::memcpy(&record, e.tablet.data(), sizeof record);
  return record;
}

[[maybe_unused]] NXTabletProximityData ProximityRecord(const PostedEvent& e) {
  NXTabletProximityData record;
  std::memcpy(&record, e.tablet.data(), sizeof record);
  return record;
}

}  // namespace

// ---- Pressure curve ---------------------------------------------------------------------

TEST(ScalePressure, CurveOfEachSensitivity) {
  const int32_t raw[] = {0, 100, 300, 511, 700, 900, 1023};
  struct Case {
    int32_t sensitivity;
    uint32_t expected[7];
  };
  const Case cases[] = {
      {1, {0, 57655, 60346, 61883, 63228, 64638, 65535}},
      {3, {0, 14926, 44843, 51441, 56630, 62139, 65535}},
      {5, {0, 6406, 19218, 32735, 44843, 57655, 65535}},
      {8, {0, 0, 5060, 12492, 19090, 47149, 65535}},
      {10, {0, 0, 384, 2498, 4356, 6342, 65535}},
      // Out-of-range sensitivities count as the nearest end of the scale.
      {0, {0, 57655, 60346, 61883, 63228, 64638, 65535}},
      {-4, {0, 57655, 60346, 61883, 63228, 64638, 65535}},
      {11, {0, 0, 384, 2498, 4356, 6342, 65535}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(GetScalePressure(raw[i], 1023, c.sensitivity), c.expected[i])
          << "sensitivity " << c.sensitivity << " pressure " << raw[i];
}
