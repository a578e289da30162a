#pragma once

#include <systemd/sd-bus.h>

#include <functional>
#include <string>

#include "SdBusHandles.h"

// A peer on a test bus that floods as any program could: it never reads what comes back and
// never turns an event loop, and Qt plays no part in it.
class RawBusPeer {
 public:
  explicit RawBusPeer(const std::string& address) {
    sd_bus* raw = nullptr;
    if (sd_bus_new(&raw) < 0) return;
    bus_.reset(raw);
    if (sd_bus_set_address(raw, address.c_str()) < 0 || sd_bus_set_bus_client(raw, 1) < 0 || sd_bus_start(raw) < 0)
      bus_.reset();
  }
  bool Connected() const { return bus_ != nullptr; }
  const char* UniqueName() {
    const char* name = nullptr;
    return bus_ && sd_bus_get_unique_name(bus_.get(), &name) >= 0 ? name : "";
  }
  bool Own(const char* busName) { return bus_ && sd_bus_request_name(bus_.get(), busName, 0) >= 0; }

  // count method calls, each with the arguments `fill` appends, sent without waiting for answers.
  bool Calls(int count, const std::string& destination, const char* path, const char* interface, const char* member,
             const std::function<bool(sd_bus_message*)>& fill) {
    return Send(
        count,
        [&](sd_bus_message** m) {
          return sd_bus_message_new_method_call(bus_.get(), m, destination.c_str(), path, interface, member);
        },
        fill);
  }
  bool Signals(int count, const char* path, const char* interface, const char* member,
               const std::function<bool(sd_bus_message*)>& fill) {
    return Send(
        count, [&](sd_bus_message** m) { return sd_bus_message_new_signal(bus_.get(), m, path, interface, member); },
        fill);
  }

 private:
  bool Send(int count, const std::function<int(sd_bus_message**)>& make,
            const std::function<bool(sd_bus_message*)>& fill) {
    if (!bus_) return false;
    for (int i = 0; i < count; ++i) {
      sd_bus_message* m = nullptr;
      if (make(&m) < 0) return false;
      SdBusMessage message(m);
      if (!fill(m) || sd_bus_send(bus_.get(), m, nullptr) < 0) return false;
      // One at a time onto the socket, so the queue lies with the bus and the receiver.
      if (sd_bus_flush(bus_.get()) < 0) return false;
    }
    return true;
  }

  SdBus bus_;
};
