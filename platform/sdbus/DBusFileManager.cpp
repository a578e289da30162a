/*
 * Asks the desktop's own programs over the session bus to show a folder or open a file search.
 * Both requests first check that a suitable program can be reached, then build a call and hand it
 * to Send, which does not wait for the answer. Their result therefore tells whether such a program
 * was found, and a later refusal shows up only in the log.
 */
#include "DBusFileManager.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr const char* kFileManagerName = "org.freedesktop.FileManager1";
constexpr const char* kFileManagerPath = "/org/freedesktop/FileManager1";
constexpr const char* kGnomeShellName = "org.gnome.Shell";
constexpr const char* kGnomeShellPath = "/org/gnome/Shell";
constexpr const char* kKRunnerName = "org.kde.krunner";
constexpr const char* kKRunnerPath = "/App";
constexpr const char* kKRunnerInterface = "org.kde.krunner.App";
constexpr const char* kDaemon = "org.freedesktop.DBus";
constexpr const char* kDaemonPath = "/org/freedesktop/DBus";
}  // namespace

DBusFileManager::DBusFileManager(Log& log, SdBusConnection& bus) : log_(log), bus_(bus) {}

DBusFileManager::~DBusFileManager() = default;

// True when the name has an owner now or, if activatable is set, when the bus could start a
// program for it. Both questions wait for the bus daemon's answer.
bool DBusFileManager::Reachable(const char* name, bool activatable) {
  sd_bus* bus = bus_.Get();
  if (!bus) return false;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* raw = nullptr;
  const int r = sd_bus_call_method(bus, kDaemon, kDaemonPath, kDaemon, "NameHasOwner", &error, &raw, "s", name);
  sd_bus_error_free(&error);
  SdBusMessage reply(raw);
  // sd-bus stores a D-Bus boolean in an int, so a bool here would be overwritten past its end.
  int owned = 0;
  if (r >= 0 && sd_bus_message_read_basic(raw, 'b', &owned) > 0 && owned) return true;
  if (!activatable) return false;
  char** names = nullptr;
  // The null argument skips the names in use; only the activatable ones are listed.
  if (sd_bus_list_names(bus, nullptr, &names) < 0 || !names) return false;
  bool found = false;
  for (char** n = names; *n; ++n) {
    // The loop runs on after a match because each string has to be freed as well as the array.
    found = found || std::strcmp(*n, name) == 0;
    std::free(*n);
  }
  std::free(names);
  return found;
}

SdBusMessage DBusFileManager::NewCall(const char* destination, const char* path, const char* interface,
                                      const char* member) {
  sd_bus_message* raw = nullptr;
  if (sd_bus_message_new_method_call(bus_.Get(), &raw, destination, path, interface, member) < 0) return nullptr;
  return SdBusMessage(raw);
}

// Accepts a null call, so callers pass on a message that could not be built and the failure is
// logged here.
void DBusFileManager::Send(SdBusMessage call, const std::string& what) {
  auto then = [this, what](sd_bus_message* reply) {
    if (const std::string problem = SdBusPendingCalls::Problem(reply); !problem.empty())
      log_.Write(Log::Sink::System, what + " refused: " + problem);
  };
  if (!call || !pending_.Call(bus_.Get(), call.get(), 0, then)) {
    log_.Write(Log::Sink::System, what + " not sent: the bus refused it");
    return;
  }
  bus_.Kick();
}

bool DBusFileManager::ShowFolder(const std::string& folderUrl) {
  if (!Reachable(kFileManagerName, true)) return false;
  SdBusMessage call = NewCall(kFileManagerName, kFileManagerPath, kFileManagerName, "ShowFolders");
  // No start-up notification id.
  if (call && sd_bus_message_append(call.get(), "ass", 1, folderUrl.c_str(), "") < 0) call.reset();
  Send(std::move(call), "File manager: ShowFolders");
  return true;
}

bool DBusFileManager::OpenFileSearch(const std::string& text) {
  // Activation is not considered here: GNOME Shell counts only while it is running.
  if (Reachable(kGnomeShellName, false)) {
    SdBusMessage call = NewCall(kGnomeShellName, kGnomeShellPath, "org.freedesktop.DBus.Properties", "Set");
    // The property value travels as a variant, so its type "b" is given before the 1.
    if (call && sd_bus_message_append(call.get(), "ssv", kGnomeShellName, "OverviewActive", "b", 1) < 0) call.reset();
    Send(std::move(call), "File search: GNOME Shell's overview");
    return true;
  }
  if (Reachable(kKRunnerName, true)) {
    // "query" takes the text as its argument and "display" takes none, so the append below is
    // skipped for empty text.
    SdBusMessage call = NewCall(kKRunnerName, kKRunnerPath, kKRunnerInterface, text.empty() ? "display" : "query");
    if (call && !text.empty() && sd_bus_message_append(call.get(), "s", text.c_str()) < 0) call.reset();
    Send(std::move(call), "File search: KRunner");
    return true;
  }
  return false;
}
