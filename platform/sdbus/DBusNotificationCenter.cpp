#include "DBusNotificationCenter.h"

#include <cstring>
#include <utility>
#include <vector>

#include "PlistToSdBus.h"

namespace {
constexpr const char* kDaemon = "org.freedesktop.DBus";
constexpr const char* kDaemonPath = "/org/freedesktop/DBus";
// The bus daemon answers at once; a sender's credentials are never waited for longer.
constexpr uint64_t kCredentialsTimeoutUsec = 2'000'000;

// sd-bus reports errors as negative errno values and strerror wants them positive; either sign is
// accepted.
std::string ErrorText(int error) { return std::strerror(error < 0 ? -error : error); }
}  // namespace

DBusNotificationCenter::DBusNotificationCenter(Log& log, Clock& clock, FdWatcher& watcher)
    : DBusNotificationCenter(log, clock, watcher, std::string()) {}

DBusNotificationCenter::DBusNotificationCenter(Log& log, Clock& clock, FdWatcher& watcher, const std::string& address)
    : log_(log),
      drops_(log, clock, "Notifications: dropped signals"),
      address_(address),
      bus_(log, clock, watcher, address) {
  if (!bus_.Connected()) {
    log_.Write(Log::Sink::System,
               "Notifications: no D-Bus connection (" + bus_.Error() + "); nothing is posted or received");
    return;
  }
  bus_.OnEnded([this](const std::string& why) { Disconnected(why); });
}

DBusNotificationCenter::~DBusNotificationCenter() = default;

void DBusNotificationCenter::Listen() {
  if (!bus_.Connected() || signalMatch_) return;
  const std::string rule = std::string("type='signal',path='") + kPath + "',interface='" + kInterface +
                           "',member='" + kSignal + "'";
  sd_bus_slot* slot = nullptr;
  auto onSignal = [](sd_bus_message* m, void* self, sd_bus_error*) {
    return static_cast<DBusNotificationCenter*>(self)->OnSignal(m);
  };
  // Waits for the bus to confirm, as observers expect to hear every post made after they
  // subscribed; what arrives meanwhile waits in sd-bus's queue for the loop.
  const int r = sd_bus_add_match(bus_.Get(), &slot, rule.c_str(), onSignal, this);
  if (r < 0) {
    log_.Write(Log::Sink::System, "Notifications: cannot listen on the bus (" + ErrorText(r) + "); nothing is received");
    return;
  }
  signalMatch_.reset(slot);
  listening_ = true;
  bus_.Kick();
}

void DBusNotificationCenter::OwnName(const std::string& busName) {
  if (!bus_.Connected()) return;
  sd_bus_slot* slot = nullptr;
  auto onReply = [](sd_bus_message* m, void* self, sd_bus_error*) {
    auto* center = static_cast<DBusNotificationCenter*>(self);
    const sd_bus_error* error = sd_bus_message_get_error(m);
    uint32_t result = 0;
    if (error)
      center->log_.Write(Log::Sink::System, std::string("Notifications: cannot own a bus name: ") + error->message);
    else if (sd_bus_message_read_basic(m, 'u', &result) > 0 && result == 2)
      center->log_.Write(Log::Sink::System, "Notifications: another program owns our bus name; waiting for it");
    return 0;
  };
  // The bus queues us behind an earlier owner and hands the name over when it goes. We do not
  // allow replacement, so a later peer cannot take the name from us.
  const int r = sd_bus_request_name_async(bus_.Get(), &slot, busName.c_str(),
                                          SD_BUS_NAME_QUEUE | SD_BUS_NAME_REPLACE_EXISTING, onReply, this);
  if (r < 0) {
    log_.Write(Log::Sink::System, "Notifications: cannot ask for the name " + busName + " (" + ErrorText(r) + ")");
    return;
  }
  ownRequests_[busName].reset(slot);
  bus_.Kick();
}

void DBusNotificationCenter::AcceptOnlyFrom(const std::string& name, const std::string& busName) {
  requiredSender_[name] = busName;
  if (!bus_.Connected() || owners_.count(busName)) return;
  // Changes first, then the current owner, both confirmed before we go on: no change is
  // missed and every later signal finds the owner known.
  SdBusNameOwner& owner = owners_[busName];
  if (!owner.Follow(bus_.Get(), busName))
    log_.Write(Log::Sink::System, "Notifications: cannot follow the owner of " + busName + " (" +
                                      ErrorText(owner.Error()) + "); its notifications are not accepted");
  bus_.Kick();
}

void DBusNotificationCenter::AcceptOnlyFromProgram(const std::string& name, SenderGate& gate) { gates_[name] = &gate; }

std::optional<SenderGate::Credentials> DBusNotificationCenter::CredentialsOf(const char* sender) {
  // Asked over a connection of its own that hears no broadcasts: waiting on the main one would
  // read everything a flooding peer queued for us into memory before the answer.
  if (!lookups_ && SdBusConnection::Open(SdBusConnection::Bus::Session, address_, lookups_) < 0) return std::nullopt;
  sd_bus_message* rawCall = nullptr;
  if (sd_bus_message_new_method_call(lookups_.get(), &rawCall, kDaemon, kDaemonPath, kDaemon,
                                     "GetConnectionCredentials") < 0)
    return std::nullopt;
  SdBusMessage call(rawCall);
  if (sd_bus_message_append_basic(rawCall, 's', sender) < 0) return std::nullopt;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* rawReply = nullptr;
  // Waits for the daemon's answer; what other peers send meanwhile waits in sd-bus's queue.
  const int r = sd_bus_call(lookups_.get(), rawCall, kCredentialsTimeoutUsec, &error, &rawReply);
  sd_bus_error_free(&error);
  if (r < 0) return std::nullopt;
  SdBusMessage reply(rawReply);
  std::optional<uint32_t> pid, uid;
  if (sd_bus_message_enter_container(rawReply, 'a', "{sv}") <= 0) return std::nullopt;
  while (sd_bus_message_enter_container(rawReply, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read_basic(rawReply, 's', &key) <= 0) return std::nullopt;
    const bool wanted = std::strcmp(key, "ProcessID") == 0 || std::strcmp(key, "UnixUserID") == 0;
    uint32_t value = 0;
    if (wanted && sd_bus_message_enter_container(rawReply, 'v', "u") > 0) {
      if (sd_bus_message_read_basic(rawReply, 'u', &value) <= 0 || sd_bus_message_exit_container(rawReply) < 0)
        return std::nullopt;
      (std::strcmp(key, "ProcessID") == 0 ? pid : uid) = value;
    } else if (sd_bus_message_skip(rawReply, "v") < 0) {
      return std::nullopt;
    }
    if (sd_bus_message_exit_container(rawReply) < 0) return std::nullopt;
  }
  if (!pid || !uid) return std::nullopt;
  return SenderGate::Credentials{*pid, *uid};
}

void DBusNotificationCenter::Disconnected(const std::string& why) {
  log_.Write(Log::Sink::System,
             "Notifications: the bus connection ended (" + why + "); nothing more is posted or received");
  signalMatch_.reset();
  listening_ = false;
  ownRequests_.clear();
  owners_.clear();
}

void DBusNotificationCenter::Post(const std::string& name, const PlistDict& userInfo) {
  if (!bus_.Connected()) return;
  sd_bus_message* raw = nullptr;
  if (sd_bus_message_new_signal(bus_.Get(), &raw, kPath, kInterface, kSignal) < 0) {
    log_.Write(Log::Sink::System, "Notifications: " + name + " not posted: no message could be made");
    return;
  }
  SdBusMessage signal(raw);
  if (name.find('\0') != std::string::npos || sd_bus_message_append_basic(raw, 's', name.c_str()) < 0 ||
      !AppendPlistDict(raw, userInfo)) {
    log_.Write(Log::Sink::System, "Notifications: " + name + " not posted: its user information has no D-Bus form");
    return;
  }
  const int r = sd_bus_send(bus_.Get(), raw, nullptr);
  if (r < 0) {
    log_.Write(Log::Sink::System, "Notifications: " + name + " not posted: the bus refused it (" + ErrorText(r) + ")");
    return;
  }
  // Whatever the socket did not take at once goes out as the loop turns.
  bus_.Kick();
}

Notifications::ObserverId DBusNotificationCenter::Observe(const std::string& name, Handler handler) {
  ObserverId id = next_++;
  // Registered before Listen, so the observer is in place when the first signal is dispatched. The
  // id is valid even if listening fails.
  observers_[id] = Observer{name, std::move(handler)};
  Listen();
  return id;
}

void DBusNotificationCenter::RemoveObserver(ObserverId id) { observers_.erase(id); }

const std::string* DBusNotificationCenter::RequiredSender(const std::string& name) const {
  auto it = requiredSender_.find(name);
  return it == requiredSender_.end() ? nullptr : &it->second;
}

void DBusNotificationCenter::Drop(sd_bus_message* message, const std::string& why) {
  const char* sender = sd_bus_message_get_sender(message);
  // The 1 asks for the signature of the complete message, not of the container being read.
  const char* signature = sd_bus_message_get_signature(message, 1);
  drops_.Write(Log::Sink::System, std::string("Notifications: dropped a signal from ") + (sender ? sender : "?") +
                                      " (signature \"" + (signature ? signature : "") + "\"): " + why);
}

int DBusNotificationCenter::OnSignal(sd_bus_message* message) {
  if (sd_bus_message_has_signature(message, "sa{sv}") <= 0) {
    Drop(message, "wrong argument types");
    return 0;
  }
  const char* raw = nullptr;
  if (sd_bus_message_read_basic(message, 's', &raw) <= 0 || !raw || !*raw) {
    Drop(message, "empty name");
    return 0;
  }
  const std::string name = raw;
  std::vector<ObserverId> ids;
  for (const auto& [id, obs] : observers_)
    if (obs.name == name) ids.push_back(id);
  // Not for us: the other programs' traffic is normal and not worth a line.
  if (ids.empty()) return 0;

  if (const std::string* busName = RequiredSender(name)) {
    const char* sender = sd_bus_message_get_sender(message);
    auto owner = owners_.find(*busName);
    if (owner == owners_.end() || !owner->second.Owns(sender)) {
      Drop(message, name + " is accepted only from the owner of " + *busName);
      return 0;
    }
  }

  if (auto gate = gates_.find(name); gate != gates_.end()) {
    // The gate logs a refusal once per peer: no line per message here.
    const char* sender = sd_bus_message_get_sender(message);
    const std::string senderName = sender ? sender : "";
    if (!gate->second->Accepts(senderName, [&] { return CredentialsOf(sender); })) return 0;
  }

  std::optional<size_t> size = MeasurePlistDict(message, kMaxUserInfoBytes);
  if (!size) {
    Drop(message, "user information cannot be read");
    return 0;
  }
  if (*size > kMaxUserInfoBytes) {
    Drop(message, "user information larger than " + std::to_string(kMaxUserInfoBytes) + " bytes");
    return 0;
  }
  std::optional<PlistDict> userInfo;
  if (sd_bus_message_rewind(message, 1) >= 0 && sd_bus_message_skip(message, "s") >= 0)
    userInfo = ReadPlistDict(message);
  if (!userInfo) {
    Drop(message, "user information cannot be read");
    return 0;
  }

  // Handlers may subscribe, unsubscribe or post while we deliver.
  for (ObserverId id : ids) {
    auto it = observers_.find(id);
    if (it == observers_.end()) continue;
    Handler handler = it->second.handler;
    handler(name, *userInfo);
  }
  return 0;
}
