#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UniqueFd.h"

// One HID device made in user space through /dev/uhid: the kernel treats it as a device on
// the bus it names (hidraw node, its generic HID driver's input nodes) and hands reads,
// opens and report requests back here. The device goes with this object.
class UhidDevice {
 public:
  struct Identity {
    std::string name;
    uint16_t bus = 0x03;  // USB
    uint16_t vendor = 0, product = 0, version = 0;
  };
  // What the kernel asked for in one event, as far as a tablet cares.
  struct Event {
    enum class Kind { None, Start, Stop, Open, Close, SetReport, GetReport, Output };
    Kind kind = Kind::None;
    uint8_t reportType = 0;     // UHID_FEATURE_REPORT, UHID_OUTPUT_REPORT, UHID_INPUT_REPORT
    std::vector<uint8_t> data;  // report ID first, for SetReport and Output
  };

  UhidDevice() = default;
  ~UhidDevice();
  UhidDevice(const UhidDevice&) = delete;
  UhidDevice& operator=(const UhidDevice&) = delete;

  // Opens path and makes the device; on failure answers false and says why.
  bool Create(const Identity& identity, std::span<const uint8_t> descriptor, std::string& error,
              const std::string& path = "/dev/uhid");
  bool Created() const { return static_cast<bool>(fd_); }
  // Removes the device; Create may be called again.
  void Destroy();
  // One input report, report ID first when the descriptor numbers its reports.
  bool Input(std::span<const uint8_t> report);
  // For poll(): readable when the kernel has an event.
  int Fd() const { return fd_.Get(); }
  // Reads one event (non-blocking: Kind::None when there is none). Set and get report
  // requests are answered at once (set: taken; get: refused), so the kernel never waits.
  Event ReadEvent();

 private:
  UniqueFd fd_;
};
