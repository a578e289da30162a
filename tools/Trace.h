#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MyPoint.h"
#include "MyRect.h"
#include "PlistValue.h"

// One timed line of a replay trace.
struct TraceCommand {
  enum class Kind { Plug, Unplug, Report, Front, FrontNone, Notify, Wake, Displays, Pointer, Clipboard };
  enum class ReportKind { Pen = 0, Board = 1, TMouse = 2, Command = 3 };

  int line = 0;
  double time = 0;
  Kind kind = Kind::Wake;
  uint32_t vendor = 0, product = 0, location = 0;
  bool hid = true;
  ReportKind report = ReportKind::Pen;
  std::vector<uint8_t> bytes;
  std::string identifier;
  uint32_t creator = 0;
  std::string name;
  PlistDict userInfo;
  std::vector<CGRectF> displays;
  float x = 0, y = 0;
  std::string text;
};

// A replay trace: set-up lines, then timed commands in non-decreasing time.
struct Trace {
  std::vector<CGRectF> displays;  // main display first
  std::optional<CGPointF> pointer;
  bool frontKnown = false;
  std::string frontIdentifier;
  uint32_t frontCreator = 0;
  std::vector<TraceCommand> commands;

  // nullopt on the first malformed line, with "line N: what is wrong" in error.
  static std::optional<Trace> Parse(const std::string& text, std::string& error);
  // A trace file larger than this is refused unread: hours of recording stay far below it.
  static constexpr size_t kMaxBytes = 256 * 1024 * 1024;
};
