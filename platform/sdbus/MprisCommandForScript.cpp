#include "MprisCommandForScript.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

struct ScriptCommand {
  std::string_view statements;  // lower case, one statement per line
  MprisCommand command;
};

constexpr ScriptCommand kCommands[] = {
    {"previous track", {"Previous", false, 0}},
    {"next track", {"Next", false, 0}},
    {"rewind", {"Seek", true, -kMprisSeekStepMicroseconds}},
    {"fast forward", {"Seek", true, kMprisSeekStepMicroseconds}},
    {"stop", {"Stop", false, 0}},
    {"play", {"Play", false, 0}},
    {"pause", {"Pause", false, 0}},
    {"playpause", {"PlayPause", false, 0}},
    // Play when paused or stopped, else pause: the player's own toggle.
    {"if(player state is paused) or (player state is stopped) then\nplay\nelse\npause\nend if",
     {"PlayPause", false, 0}},
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const MprisCommand* MprisCommandForScript(std::string_view script) {
  std::vector<std::string> lines;
  while (!script.empty()) {
    const size_t end = script.find_first_of("\r\n");
    const std::string_view line = Trim(script.substr(0, end));
    if (!line.empty()) lines.push_back(Lower(line));
    if (end == std::string_view::npos) break;
    script.remove_prefix(end + 1);
  }
  size_t first = 0, last = lines.size();
  if (lines.size() >= 2 && lines.front().starts_with("tell application ") && lines.back() == "end tell") {
    first = 1;
    last = lines.size() - 1;
  }
  std::string statements;
  for (size_t i = first; i < last; ++i) {
    if (i > first) statements += '\n';
    statements += lines[i];
  }
  for (const ScriptCommand& entry : kCommands)
    if (entry.statements == statements) return &entry.command;
  return nullptr;
}
