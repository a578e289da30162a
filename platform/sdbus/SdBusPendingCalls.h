#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "SdBusHandles.h"

// Method calls whose answers come back on the event loop. Dropping this object, or Cancel(),
// drops every answer still due, so no callback outlives its owner.
class SdBusPendingCalls {
 public:
  // reply is the answer or an error message (sd-bus makes one on a timeout or a lost peer).
  using Then = std::function<void(sd_bus_message* reply)>;

  SdBusPendingCalls() = default;
  SdBusPendingCalls(const SdBusPendingCalls&) = delete;
  SdBusPendingCalls& operator=(const SdBusPendingCalls&) = delete;

  // Sends the call; false (and then is never run) when sd-bus does not take it.
  bool Call(sd_bus* bus, sd_bus_message* call, uint64_t timeoutUsec, Then then);
  void Cancel() { pending_.clear(); }
  // "name: message" of an error answer; empty for an answer that is none.
  static std::string Problem(sd_bus_message* reply);
  size_t Count() const { return pending_.size(); }

 private:
  struct Pending {
    SdBusPendingCalls* owner = nullptr;
    uint64_t id = 0;
    Then then;
    SdBusSlot slot;
  };
  static int OnReply(sd_bus_message* reply, void* userdata, sd_bus_error* error);

  uint64_t next_ = 1;
  std::map<uint64_t, std::unique_ptr<Pending>> pending_;
};
