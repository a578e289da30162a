#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Log.h"
#include "UniqueFd.h"
#include "UsbHost.h"

// The USB side of one device as far as the driver needs it: its identity and the class
// SET_REPORT request for feature reports, carried by the hidraw node of the addressed
// interface (HIDIOCSFEATURE). Other control requests are not supported and answer false.
class UdevUsbDevice : public UsbDevice {
 public:
  struct Interface {
    std::string devnode;  // the interface's hidraw node
    uint8_t interfaceNumber = 0;
  };
  UdevUsbDevice(Log& log, UsbDeviceInfo info, std::vector<Interface> interfaces);
  const UsbDeviceInfo& Info() const override { return info_; }
  // Opens the hidraw nodes for writing; true when at least one opened. A refusal is logged
  // once with what grants access.
  bool Open() override;
  void Close() override;
  // SET_REPORT (type 0x21, request 9) of a feature report (value 0x03xx): the report ID is
  // the low byte of the value. The data stage of a numbered report already starts with its
  // ID and goes out as it is; otherwise the ID is put in front, as hidraw wants it. The
  // interface is the low byte of the index; without such an interface the first one is used.
  bool ControlRequest(const UsbControlRequest& request) override;

  // The buffer handed to hidraw for a feature request (exposed for tests).
  static std::vector<uint8_t> FeatureBuffer(const UsbControlRequest& request);

 private:
  Log& log_;
  UsbDeviceInfo info_;
  std::vector<Interface> interfaces_;
  std::vector<UniqueFd> fds_;  // parallel to interfaces_
  bool refusalLogged_ = false;
};
