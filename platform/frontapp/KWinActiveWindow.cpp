#include "KWinActiveWindow.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
constexpr uint64_t kStartTimeoutUsec = 3'000'000;
constexpr const char* kScriptingPath = "/Scripting";
constexpr const char* kScriptingInterface = "org.kde.kwin.Scripting";

// What went wrong with a call, "name: message"; empty when it was answered.
std::string Problem(int result, sd_bus_message* reply, const sd_bus_error* callError) {
  const sd_bus_error* error = reply ? sd_bus_message_get_error(reply) : callError;
  if (result >= 0 && reply && !error) return {};
  if (error && error->name) return std::string(error->name) + ": " + (error->message ? error->message : "");
  return std::strerror(result < 0 ? -result : EIO);
}

// KWin's answer to loadScript: false, with the reason, unless it took the script.
bool Loaded(int result, sd_bus_message* loaded, const sd_bus_error* error, std::string& why) {
  if (const std::string problem = Problem(result, loaded, error); !problem.empty()) {
    why = "KWin's scripting does not answer (" + problem + ")";
    return false;
  }
  const char* signature = sd_bus_message_get_signature(loaded, 1);
  int32_t id = 0;
  if (!signature || std::strcmp(signature, "i") != 0 || sd_bus_message_read_basic(loaded, 'i', &id) <= 0) {
    why = "KWin answers loadScript with (" + std::string(signature ? signature : "") + "), not (i)";
    return false;
  }
  if (id < 0) {
    why = "KWin refuses the script (" + std::to_string(id) + ")";
    return false;
  }
  return true;
}

bool Started(int result, sd_bus_message* started, const sd_bus_error* error, std::string& why) {
  const std::string problem = Problem(result, started, error);
  if (problem.empty()) return true;
  why = "KWin does not start the script (" + problem + ")";
  return false;
}

// At most max bytes, never ending inside a UTF-8 sequence.
std::string Bounded(const char* text, size_t max) {
  std::string s = text ? text : "";
  if (s.size() <= max) return s;
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
  return s;
}

void Replace(std::string& text, const std::string& marker, const std::string& value) {
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
}

// Plasma 5 names windows "clients" and gives the class as bytes; Plasma 6 says "window"
// and gives text. Both call back the same way.
const char* const kScript = R"js(
(function () {
  var receiver = "@RECEIVER@", path = "@PATH@", iface = "@INTERFACE@";
  function text(value) {
    if (value === undefined || value === null) return "";
    if (value instanceof ArrayBuffer) return String.fromCharCode.apply(null, new Uint8Array(value));
    return String(value);
  }
  function report(window) {
    if (!window) {
      callDBus(receiver, path, iface, "WindowActivated", "", "", "");
      return;
    }
    callDBus(receiver, path, iface, "WindowActivated", text(window.desktopFileName), text(window.resourceClass),
             text(window.resourceName));
  }
  (workspace.windowActivated || workspace.clientActivated).connect(report);
  report(workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient);
})();
)js";
}  // namespace

KWinActiveWindow::ScriptFile::~ScriptFile() {
  if (!path.empty()) unlink(path.c_str());
}

bool KWinActiveWindow::ScriptFile::Write(const std::string& text, std::string& why) {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && *dir ? dir : "/tmp") + "/tabletsuite-kwin-XXXXXX.js";
  const int fd = mkstemps(name.data(), 3);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  path = name;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = std::strerror(errno);
      close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return close(fd) == 0 || (why = std::strerror(errno), false);
}

KWinActiveWindow::KWinActiveWindow(Log& log, Clock& clock, SdBusConnection& bus)
    : restarts_(log, clock, "Front application: KWin restarts"), bus_(bus) {}

KWinActiveWindow::~KWinActiveWindow() {
  pending_.Cancel();
  object_.reset();
  if (!loaded_ || !bus_.Connected()) return;
  // Nobody is left to hear KWin's answer.
  if (SdBusMessage unload = Scripting("unloadScript", false)) {
    sd_bus_message_set_expect_reply(unload.get(), 0);
    sd_bus_send(bus_.Get(), unload.get(), nullptr);
    bus_.Kick();
  }
}

std::string KWinActiveWindow::ScriptText(const std::string& receiver) {
  std::string text = kScript;
  Replace(text, "@RECEIVER@", receiver);
  Replace(text, "@PATH@", kPath);
  Replace(text, "@INTERFACE@", kInterface);
  return text;
}

bool KWinActiveWindow::Start(std::string& why) {
  sd_bus* bus = bus_.Get();
  if (!bus) {
    why = "no session bus (" + bus_.Error() + ")";
    return false;
  }
  if (!kwin_.Follow(bus, kService, [this](const std::string& owner) { OnKWinOwnerChanged(owner); })) {
    why = "cannot follow KWin on the session bus";
    return false;
  }
  if (kwin_.Owner().empty()) {
    why = "KWin is not on the session bus";
    return false;
  }
  auto onCall = [](sd_bus_message* m, void* self, sd_bus_error* e) {
    return static_cast<KWinActiveWindow*>(self)->OnCall(m, e);
  };
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_object(bus, &slot, kPath, onCall, this) < 0) {
    why = std::string("cannot offer ") + kPath + " on the session bus";
    return false;
  }
  object_.reset(slot);
  std::string problem;
  if (!script_.Write(ScriptText(bus_.UniqueName()), problem)) {
    why = "cannot write the KWin script (" + problem + ")";
    return false;
  }
  return LoadScript(why);
}

SdBusMessage KWinActiveWindow::Scripting(const char* method, bool withPath) {
  sd_bus_message* raw = nullptr;
  if (!bus_.Get() ||
      sd_bus_message_new_method_call(bus_.Get(), &raw, kService, kScriptingPath, kScriptingInterface, method) < 0)
    return nullptr;
  SdBusMessage call(raw);
  if (withPath && sd_bus_message_append_basic(raw, 's', script_.path.c_str()) < 0) return nullptr;
  if (std::strcmp(method, "start") != 0 && sd_bus_message_append_basic(raw, 's', kPluginName) < 0) return nullptr;
  return call;
}

bool KWinActiveWindow::LoadScript(std::string& why) {
  auto call = [&](const char* method, bool withPath, SdBusMessage& reply, sd_bus_error& error) {
    SdBusMessage message = Scripting(method, withPath);
    sd_bus_message* raw = nullptr;
    const int r = message ? sd_bus_call(bus_.Get(), message.get(), kStartTimeoutUsec, &error, &raw) : -ENOMEM;
    reply.reset(raw);
    return r;
  };
  SdBusMessage reply;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // One of an earlier run that ended without unloading would call a name that is gone.
  call("unloadScript", false, reply, error);
  sd_bus_error_free(&error);
  int r = call("loadScript", true, reply, error);
  const bool loaded = Loaded(r, reply.get(), &error, why);
  sd_bus_error_free(&error);
  if (!loaded) return false;
  loaded_ = true;
  r = call("start", false, reply, error);
  const bool started = Started(r, reply.get(), &error, why);
  sd_bus_error_free(&error);
  return started;
}

void KWinActiveWindow::CallLater(const char* method, bool withPath, SdBusPendingCalls::Then then) {
  SdBusMessage call = Scripting(method, withPath);
  if (!call || !pending_.Call(bus_.Get(), call.get(), kStartTimeoutUsec, std::move(then))) {
    restarts_.Write(Log::Sink::System, std::string("Front application: KWin restarted; cannot send ") + method);
    return;
  }
  bus_.Kick();
}

void KWinActiveWindow::LoadScriptLater(const std::string& owner) {
  CallLater("unloadScript", false, [this](sd_bus_message*) {
    CallLater("loadScript", true, [this](sd_bus_message* loaded) {
      std::string why;
      if (!Loaded(0, loaded, nullptr, why))
        return restarts_.Write(Log::Sink::System, "Front application: KWin restarted; " + why);
      loaded_ = true;
      CallLater("start", false, [this](sd_bus_message* started) {
        std::string why;
        if (!Started(0, started, nullptr, why))
          restarts_.Write(Log::Sink::System, "Front application: KWin restarted; " + why);
      });
    });
  });
  restarts_.Write(Log::Sink::System,
                  "Front application: KWin restarted (" + owner + "); no application in front until it reports one");
}

bool KWinActiveWindow::Current(ActiveWindowNames& names) {
  if (!known_) return false;
  names = names_;
  return true;
}

int KWinActiveWindow::OnCall(sd_bus_message* call, sd_bus_error* error) {
  if (!sd_bus_message_is_method_call(call, kInterface, "WindowActivated")) return 0;  // sd-bus says it is unknown
  if (!kwin_.Owns(sd_bus_message_get_sender(call)))
    return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "only KWin reports windows here");
  const char *desktopFileName = nullptr, *resourceClass = nullptr, *resourceName = nullptr;
  if (sd_bus_message_has_signature(call, "sss") <= 0 ||
      sd_bus_message_read(call, "sss", &desktopFileName, &resourceClass, &resourceName) < 0)
    return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "WindowActivated takes three strings");
  known_ = *desktopFileName || *resourceClass || *resourceName;
  names_.appId = Bounded(desktopFileName, kMaxName);
  names_.className = Bounded(resourceClass, kMaxName);
  names_.instance = Bounded(resourceName, kMaxName);
  sd_bus_reply_method_return(call, nullptr);
  return 1;
}

void KWinActiveWindow::OnKWinOwnerChanged(const std::string& newOwner) {
  // A new KWin has none of the old one's scripts: load ours again. Whatever the old one still
  // answers no longer counts.
  pending_.Cancel();
  known_ = false;
  loaded_ = false;
  if (newOwner.empty()) {
    restarts_.Write(Log::Sink::System, "Front application: KWin left the session bus; no application in front");
    return;
  }
  LoadScriptLater(newOwner);
}
