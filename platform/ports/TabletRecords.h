#pragma once

#include <cstdint>

// The platform's tablet event records, field for field.
struct NXTabletProximityData {
  uint16_t vendorID = 0;
  uint16_t tabletID = 0;
  uint16_t pointerID = 0;
  uint16_t deviceID = 0;
  uint16_t systemTabletID = 0;
  uint16_t vendorPointerType = 0;
  uint32_t pointerSerialNumber = 0;
  uint64_t uniqueID = 0;
  uint32_t capabilityMask = 0;
  uint8_t pointerType = 0;
  uint8_t enterProximity = 0;
  int16_t reserved1 = 0;
};

struct NXTabletPointData {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  uint16_t buttons = 0;
  uint16_t pressure = 0;
  struct {
    int16_t x = 0;
    int16_t y = 0;
  } tilt;
  uint16_t rotation = 0;
  int16_t tangentialPressure = 0;
  uint16_t deviceID = 0;
  int16_t vendor1 = 0;
  int16_t vendor2 = 0;
  int16_t vendor3 = 0;
};

// The point record's tilt: +-32767 is the pen leaning kTiltFullDegrees to a side.
constexpr int32_t kTiltFullDegrees = 64;
constexpr int16_t TiltOfDegrees(int32_t degrees) {
  const int32_t d = degrees < -kTiltFullDegrees ? -kTiltFullDegrees : degrees > kTiltFullDegrees ? kTiltFullDegrees : degrees;
  return static_cast<int16_t>(d * 32767 / kTiltFullDegrees);
}
constexpr int32_t DegreesOfTilt(int16_t tilt) {
  const int32_t scaled = int32_t{tilt} * kTiltFullDegrees;
  return (scaled + (scaled < 0 ? -16383 : 16383)) / 32767;
}

static_assert(sizeof(NXTabletProximityData) <= 32 && sizeof(NXTabletPointData) <= 32,
              "tablet records fit the event's 32-byte tablet area");
