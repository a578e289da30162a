#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "DBusNotificationCenter.h"
#include "SdBusHandles.h"

// A raw connection of this test program to the bus, sending the suite's signals as any peer
// could: every send waits until the bus has taken every byte.
class RawPeer {
 public:
  explicit RawPeer(const std::string& address) {
    sd_bus* raw = nullptr;
    if (sd_bus_new(&raw) < 0) return;
    bus_.reset(raw);
    if (sd_bus_set_address(raw, address.c_str()) < 0 || sd_bus_set_bus_client(raw, 1) < 0 || sd_bus_start(raw) < 0)
      bus_.reset();
  }
  bool Connected() const { return bus_ != nullptr; }
  // Takes a well-known name as an impostor would: not letting anybody replace it.
  bool Own(const char* busName) { return bus_ && sd_bus_request_name(bus_.get(), busName, 0) >= 0; }
  // One signal: the name, then the user information's entries as `fill` appends them.
  bool Send(const std::string& name, const std::function<bool(sd_bus_message*)>& fill) {
    if (!bus_) return false;
    sd_bus_message* m = nullptr;
    if (sd_bus_message_new_signal(bus_.get(), &m, DBusNotificationCenter::kPath, DBusNotificationCenter::kInterface,
                                  DBusNotificationCenter::kSignal) < 0)
      return false;
    SdBusMessage message(m);
    return sd_bus_message_append(m, "s", name.c_str()) >= 0 && sd_bus_message_open_container(m, 'a', "{sv}") >= 0 &&
           fill(m) && sd_bus_message_close_container(m) >= 0 && sd_bus_send(bus_.get(), m, nullptr) >= 0 &&
           sd_bus_flush(bus_.get()) >= 0;
  }

 private:
  SdBus bus_;
};

// Sends `count` signals of the suite's kind with this name through a connection of its own,
// each user information made of `entries` string entries of `valueBytes` bytes (and the
// device ID under idKey when one is given); returns once the bus has taken every byte.
inline bool Flood(const std::string& address, const std::string& name, int count, int entries, size_t valueBytes,
                  int32_t deviceID = 0, const char* idKey = "Device") {
  RawPeer peer(address);
  const std::string value(valueBytes, 'v');
  auto fill = [&](sd_bus_message* m) {
    bool ok = deviceID == 0 || sd_bus_message_append(m, "{sv}", idKey, "i", deviceID) >= 0;
    for (int e = 0; ok && e < entries; ++e)
      ok = sd_bus_message_append(m, "{sv}", ("k" + std::to_string(e)).c_str(), "s", value.c_str()) >= 0;
    return ok;
  };
  for (int i = 0; i < count; ++i)
    if (!peer.Send(name, fill)) return false;
  return peer.Connected();
}
