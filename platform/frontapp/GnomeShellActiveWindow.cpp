#include "GnomeShellActiveWindow.h"

#include <cerrno>
#include <cstring>

namespace {
constexpr uint64_t kStartTimeoutUsec = 3'000'000;
constexpr const char* kGetMethod = "GetFocusedApp";
constexpr const char* kChangedSignal = "FocusedAppChanged";

// "name: message" of a failed call; empty when it was answered.
std::string Problem(int result, sd_bus_message* reply, const sd_bus_error* callError) {
  const sd_bus_error* error = reply ? sd_bus_message_get_error(reply) : callError;
  if (result >= 0 && reply && !error) return {};
  if (error && error->name) return std::string(error->name) + ": " + (error->message ? error->message : "");
  return std::strerror(result < 0 ? -result : EIO);
}

std::string Extension() {
  return std::string("the GNOME Shell extension \"") + GnomeShellActiveWindow::kExtensionUuid + "\"";
}
}  // namespace

GnomeShellActiveWindow::GnomeShellActiveWindow(Log& log, Clock& clock, SdBusConnection& bus)
    : restarts_(log, clock, "Front application: GNOME Shell restarts"), bus_(bus) {}

GnomeShellActiveWindow::~GnomeShellActiveWindow() = default;

bool GnomeShellActiveWindow::Start(std::string& why) {
  sd_bus* bus = bus_.Get();
  if (!bus) {
    why = Extension() + " cannot be asked: no session bus (" + bus_.Error() + ")";
    return false;
  }
  // Listening first, so that no change between the answer and the subscription is lost. By
  // the service name the bus passes only signals of the name's owner; the owner is checked
  // here too, as sd-bus cannot match a well-known sender itself.
  const std::string changed = std::string("type='signal',sender='") + kService + "',path='" + kPath + "',interface='" +
                              kInterface + "',member='" + kChangedSignal + "'";
  auto onChanged = [](sd_bus_message* m, void* self, sd_bus_error*) {
    auto* window = static_cast<GnomeShellActiveWindow*>(self);
    // A signal of another shape or sender changes nothing.
    if (window->shell_.Owns(sd_bus_message_get_sender(m))) window->Take(m);
    return 0;
  };
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_match(bus, &slot, changed.c_str(), onChanged, this) < 0) {
    why = Extension() + " cannot be heard: the session bus refuses the subscription";
    return false;
  }
  changes_.reset(slot);
  if (!shell_.Follow(bus, kService, [this](const std::string& owner) { OnShellOwnerChanged(owner); })) {
    why = Extension() + " cannot be followed: the session bus refuses the subscription";
    return false;
  }
  // Bounded as KWin's start-up calls are: a hung shell holds the agent's start for seconds, not
  // the bus's default 25.
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* raw = nullptr;
  int r = sd_bus_message_new_method_call(bus, &raw, kService, kPath, kInterface, kGetMethod);
  const SdBusMessage ask(raw);
  raw = nullptr;
  if (r >= 0) r = sd_bus_call(bus, ask.get(), kStartTimeoutUsec, &error, &raw);
  SdBusMessage answer(raw);
  const std::string problem = Problem(r, answer.get(), &error);
  sd_bus_error_free(&error);
  if (!problem.empty()) {
    why = Extension() + " does not answer (" + problem + "); install and enable it (\"" + kLegacyExtensionUuid +
          "\" on GNOME 43 and 44) for per-application profiles";
    return false;
  }
  if (!Take(answer.get())) {
    const char* signature = sd_bus_message_get_signature(answer.get(), 1);
    why = Extension() + " answers " + kGetMethod + " with (" + (signature ? signature : "") + "), not (s)";
    return false;
  }
  return true;
}

bool GnomeShellActiveWindow::Current(ActiveWindowNames& names) {
  if (!known_) return false;
  names.appId = appId_;
  return true;
}

bool GnomeShellActiveWindow::Take(sd_bus_message* message) {
  const char* appId = nullptr;
  if (sd_bus_message_has_signature(message, "s") <= 0 || sd_bus_message_read_basic(message, 's', &appId) <= 0)
    return false;
  std::string id = appId;
  if (id.size() > kMaxAppId) {
    size_t end = kMaxAppId;
    while (end > 0 && (static_cast<unsigned char>(id[end]) & 0xC0) == 0x80) --end;  // whole UTF-8 sequences
    id.resize(end);
  }
  known_ = !id.empty();
  appId_ = std::move(id);
  return true;
}

void GnomeShellActiveWindow::OnShellOwnerChanged(const std::string& newOwner) {
  // The shell restarted (or quit): what it said before no longer holds.
  known_ = false;
  pending_.Cancel();
  if (!newOwner.empty()) AskAgain();
}

void GnomeShellActiveWindow::AskAgain() {
  sd_bus_message* raw = nullptr;
  if (sd_bus_message_new_method_call(bus_.Get(), &raw, kService, kPath, kInterface, kGetMethod) < 0) return;
  SdBusMessage call(raw);
  auto then = [this](sd_bus_message* reply) {
    if (const std::string problem = Problem(0, reply, nullptr); !problem.empty())
      restarts_.Write(Log::Sink::System, "Front application: " + Extension() +
                                             " does not answer after the shell restarted (" + problem + ")");
    else
      Take(reply);
  };
  if (pending_.Call(bus_.Get(), call.get(), kStartTimeoutUsec, then)) bus_.Kick();
}
