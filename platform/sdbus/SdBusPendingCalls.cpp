#include "SdBusPendingCalls.h"

bool SdBusPendingCalls::Call(sd_bus* bus, sd_bus_message* call, uint64_t timeoutUsec, Then then) {
  if (!bus) return false;
  auto pending = std::make_unique<Pending>();
  pending->owner = this;
  pending->id = next_++;
  pending->then = std::move(then);
  sd_bus_slot* slot = nullptr;
  if (sd_bus_call_async(bus, &slot, call, OnReply, pending.get(), timeoutUsec) < 0) return false;
  pending->slot.reset(slot);
  pending_.emplace(pending->id, std::move(pending));
  return true;
}

int SdBusPendingCalls::OnReply(sd_bus_message* reply, void* userdata, sd_bus_error*) {
  auto* pending = static_cast<Pending*>(userdata);
  SdBusPendingCalls* owner = pending->owner;
  // sd-bus holds the slot while it calls us, so the entry may go first; the callback may
  // then start new calls or cancel all.
  Then then = std::move(pending->then);
  owner->pending_.erase(pending->id);
  then(reply);
  return 0;
}

std::string SdBusPendingCalls::Problem(sd_bus_message* reply) {
  const sd_bus_error* error = reply ? sd_bus_message_get_error(reply) : nullptr;
  if (!reply) return "no answer";
  if (!error) return {};
  return std::string(error->name ? error->name : "?") + ": " + (error->message ? error->message : "");
}
