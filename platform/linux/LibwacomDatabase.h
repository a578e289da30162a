#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KernelTabletFacts.h"

struct _WacomDeviceDatabase;

// libwacom's installed database of tablets: name, buttons, strips, rings, styli, layout
// picture. Without the database every lookup answers no.
class LibwacomDatabase {
 public:
  LibwacomDatabase();
  ~LibwacomDatabase();
  LibwacomDatabase(const LibwacomDatabase&) = delete;
  LibwacomDatabase& operator=(const LibwacomDatabase&) = delete;

  bool Loaded() const { return db_ != nullptr; }
  // Overwrites facts with what libwacom says of the USB tablet vendor:product; false (facts
  // unchanged) when libwacom does not know it.
  bool Describe(uint16_t vendor, uint16_t product, KernelTabletFacts& facts) const;
  // The pad's button codes in button order (evdev key codes); empty when unknown.
  std::vector<uint16_t> PadButtonCodes(uint16_t vendor, uint16_t product) const;

 private:
  struct Free {
    void operator()(_WacomDeviceDatabase* db) const;
  };
  std::unique_ptr<_WacomDeviceDatabase, Free> db_;
};
