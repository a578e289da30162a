#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "DBusNotificationCenter.h"
#include "platform/RawBusPeer.h"

// A raw connection of this test program to the bus, sending the suite's signals as any peer
// could: every send waits until the bus has taken every byte.
class RawPeer {
 public:
  explicit RawPeer(const std::string& address) : peer_(address) {}
  bool Connected() const { return peer_.Connected(); }
  // Takes a well-known name as an impostor would: not letting anybody replace it.
  bool Own(const char* busName) { return peer_.Own(busName); }
  // One signal: the name, then the user information's entries as `fill` appends them.
  bool Send(const std::string& name, const std::function<bool(sd_bus_message*)>& fill) {
    return peer_.Signals(1, DBusNotificationCenter::kPath, DBusNotificationCenter::kInterface,
                         DBusNotificationCenter::kSignal, [&](sd_bus_message* m) {
                           return sd_bus_message_append(m, "s", name.c_str()) >= 0 &&
                                  sd_bus_message_open_container(m, 'a', "{sv}") >= 0 && fill(m) &&
                                  sd_bus_message_close_container(m) >= 0;
                         });
  }

 private:
  RawBusPeer peer_;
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
