#pragma once

#include <string_view>

namespace settings {

// How a pen or puck drives the pointer: row 0 of its radio pair is absolute ("Pen"), row 1
// relative ("Mouse").
enum class WorkMode { Absolute = 0, Relative = 1 };

// The stored mode; an empty one is whenEmpty (the pen tab shows it absolute, the puck's
// relative); anything but "Absolute" is relative, as the agent reads it.
constexpr WorkMode WorkModeOf(std::string_view stored, WorkMode whenEmpty) {
  if (stored.empty()) return whenEmpty;
  return stored == "Absolute" ? WorkMode::Absolute : WorkMode::Relative;
}

constexpr std::string_view WorkModeName(WorkMode mode) { return mode == WorkMode::Absolute ? "Absolute" : "Relative"; }

}  // namespace settings
