#include "MprisMediaPlayer.h"

#include <cstdlib>
#include <set>

#include "MprisCommandForScript.h"

namespace {
constexpr const char* kNamePrefix = "org.mpris.MediaPlayer2.";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
}  // namespace

MprisMediaPlayer::MprisMediaPlayer(Log& log, SdBusConnection& bus) : log_(log), bus_(bus) {}

MprisMediaPlayer::~MprisMediaPlayer() = default;

std::string MprisMediaPlayer::FindPlayer() {
  char** names = nullptr;
  if (sd_bus_list_names(bus_.Get(), &names, nullptr) < 0 || !names) return {};
  std::set<std::string> players;
  const std::string prefix = kNamePrefix;
  for (char** name = names; *name; ++name) {
    if (std::string(*name).rfind(prefix, 0) == 0) players.insert(*name);
    std::free(*name);
  }
  std::free(names);
  return players.empty() ? std::string() : *players.begin();
}

int MprisMediaPlayer::Run(const std::string& script) {
  const MprisCommand* command = MprisCommandForScript(script);
  if (!command) {
    std::string oneLine = script;
    for (char& c : oneLine)
      if (c == '\n' || c == '\r') c = ' ';
    log_.Write(Log::Sink::System, "Media player: not a player command: \"" + oneLine + "\"");
    return kErrorUnknownScript;
  }
  if (!bus_.Connected()) {
    log_.Write(Log::Sink::System,
               std::string("Media player: ") + command->method + " not sent: no session bus (" + bus_.Error() + ")");
    return kErrorNoPlayer;
  }
  const std::string player = FindPlayer();
  if (player.empty()) {
    log_.Write(Log::Sink::System, std::string("Media player: ") + command->method + " not sent: no MPRIS player");
    return kErrorNoPlayer;
  }
  sd_bus_message* raw = nullptr;
  if (sd_bus_message_new_method_call(bus_.Get(), &raw, player.c_str(), kPath, kPlayerInterface, command->method) < 0) {
    log_.Write(Log::Sink::System,
               std::string("Media player: ") + command->method + " not sent: no message could be made");
    return kErrorNoPlayer;
  }
  SdBusMessage call(raw);
  const int64_t offset = command->offsetMicroseconds;
  const std::string what = command->method + std::string(" to ") + player;
  auto then = [this, what](sd_bus_message* reply) {
    if (const std::string problem = SdBusPendingCalls::Problem(reply); !problem.empty())
      log_.Write(Log::Sink::System, "Media player: " + what + " refused: " + problem);
  };
  if ((command->seek && sd_bus_message_append_basic(raw, 'x', &offset) < 0) ||
      !pending_.Call(bus_.Get(), raw, 0, then)) {
    log_.Write(Log::Sink::System, "Media player: " + what + " not sent: the bus refused it");
    return kErrorNoPlayer;
  }
  bus_.Kick();
  return 0;
}
