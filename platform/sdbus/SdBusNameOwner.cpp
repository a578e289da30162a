#include "SdBusNameOwner.h"

#include <cerrno>
#include <cstring>

namespace {
constexpr const char* kDaemon = "org.freedesktop.DBus";
constexpr const char* kDaemonPath = "/org/freedesktop/DBus";
}  // namespace

bool SdBusNameOwner::Follow(sd_bus* bus, const std::string& name, Changed changed) {
  match_.reset();
  name_ = name;
  owner_.clear();
  changed_ = std::move(changed);
  error_ = bus ? 0 : -ENOTCONN;
  if (error_ < 0) return false;
  const std::string rule = std::string("type='signal',sender='") + kDaemon + "',path='" + kDaemonPath +
                           "',interface='" + kDaemon + "',member='NameOwnerChanged',arg0='" + name + "'";
  sd_bus_slot* slot = nullptr;
  if (const int r = sd_bus_add_match(bus, &slot, rule.c_str(), OnChanged, this); r < 0) {
    error_ = r;
    return false;
  }
  match_.reset(slot);
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* raw = nullptr;
  const int r = sd_bus_call_method(bus, kDaemon, kDaemonPath, kDaemon, "GetNameOwner", &error, &raw, "s", name.c_str());
  SdBusMessage reply(raw);
  const char* owner = nullptr;
  if (r >= 0 && sd_bus_message_read_basic(raw, 's', &owner) > 0 && owner) owner_ = owner;
  // Otherwise nobody owns it now.
  sd_bus_error_free(&error);
  return true;
}

int SdBusNameOwner::OnChanged(sd_bus_message* message, void* userdata, sd_bus_error*) {
  auto* self = static_cast<SdBusNameOwner*>(userdata);
  const char* sender = sd_bus_message_get_sender(message);
  const char *name = nullptr, *oldOwner = nullptr, *newOwner = nullptr;
  // Only the daemon speaks as its own name.
  if (!sender || std::strcmp(sender, kDaemon) != 0 ||
      sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) < 0 || self->name_ != name ||
      self->owner_ == newOwner)
    return 0;
  self->owner_ = newOwner;
  if (self->changed_) self->changed_(self->owner_);
  return 0;
}
