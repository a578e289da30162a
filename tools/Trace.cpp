#include "Trace.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string token;
  while (in >> token) out.push_back(token);
  return out;
}

bool ParseUnsigned(const std::string& s, uint64_t max, uint64_t& out) {
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  errno = 0;
  char* end = nullptr;
  int base = (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) ? 16 : 10;
  unsigned long long v = std::strtoull(s.c_str(), &end, base);
  if (errno != 0 || *end != '\0' || end == s.c_str() || v > max) return false;
  out = v;
  return true;
}

bool ParseSigned(const std::string& s, int64_t& out) {
  if (!s.empty() && s[0] == '-') {
    uint64_t v = 0;
    if (!ParseUnsigned(s.substr(1), INT32_MAX + 1ull, v)) return false;
    out = -static_cast<int64_t>(v);
    return true;
  }
  uint64_t v = 0;
  if (!ParseUnsigned(s, INT32_MAX, v)) return false;
  out = static_cast<int64_t>(v);
  return true;
}

// A display edge or a pointer coordinate: finite and within the signed 32-bit range.
bool ParseFloat(const std::string& s, float& out) {
  int64_t i = 0;
  if (ParseSigned(s, i)) {
    out = static_cast<float>(i);
    return true;
  }
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(s.c_str(), &end);
  if (errno != 0 || *end != '\0' || end == s.c_str() || !std::isfinite(d) || d < INT32_MIN || d > INT32_MAX)
    return false;
  out = static_cast<float>(d);
  return true;
}

// A token as an error message quotes it: its start only, so that a huge token cannot flood
// the message, and every byte that is not printable ASCII as \xNN, so that a NUL or a
// terminal escape in a trace neither cuts the message nor drives the terminal.
std::string Quoted(const std::string& token) {
  constexpr size_t kShown = 24;
  std::string out = "'";
  for (size_t i = 0; i < token.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(token[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
      out += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out + (token.size() > kShown ? "...'" : "'");
}

// Read as a number, whatever its value: a time that is out of range rather than a word.
bool LooksNumeric(const std::string& s) {
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0';
}

bool ParseTime(const std::string& s, double& out) {
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(s.c_str(), &end);
  if (errno != 0 || *end != '\0' || end == s.c_str() || !std::isfinite(d) || d < 0 || d > 1e7) return false;
  out = d;
  return true;
}

bool ParseCreator(const std::string& s, uint32_t& out) {
  if (s.size() == 6 && s.front() == '\'' && s.back() == '\'') {
    out = 0;
    for (int i = 1; i <= 4; ++i) out = (out << 8) | static_cast<uint8_t>(s[i]);
    return true;
  }
  uint64_t v = 0;
  if (!ParseUnsigned(s, UINT32_MAX, v)) return false;
  out = static_cast<uint32_t>(v);
  return true;
}

bool ParseRects(const std::vector<std::string>& t, size_t from, std::vector<CGRectF>& out) {
  if (t.size() <= from || (t.size() - from) % 4 != 0) return false;
  for (size_t i = from; i < t.size(); i += 4) {
    CGRectF r;
    if (!ParseFloat(t[i], r.x) || !ParseFloat(t[i + 1], r.y) || !ParseFloat(t[i + 2], r.width) ||
        !ParseFloat(t[i + 3], r.height) || r.width <= 0 || r.height <= 0)
      return false;
    out.push_back(r);
  }
  return true;
}

}  // namespace

std::optional<Trace> Trace::Parse(const std::string& text, std::string& error) {
  Trace trace;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  bool timed = false;
  bool displaysSet = false;
  double last = 0;
  std::set<uint32_t> plugged;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t hash = raw.find('#');
    std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
    std::vector<std::string> t = Tokens(line);
    if (t.empty()) continue;

    double time = 0;
    if (!ParseTime(t[0], time)) {
      if (LooksNumeric(t[0])) return fail("bad time " + Quoted(t[0]));
      if (timed) return fail("expected a time, found " + Quoted(t[0]));
      // Set-up lines.
      if (t[0] == "display") {
        if (t.size() != 5) return fail("display needs X Y W H");
        std::vector<CGRectF> r;
        if (!ParseRects(t, 1, r)) return fail("bad display rectangle");
        if (!displaysSet) trace.displays.clear();
        displaysSet = true;
        trace.displays.push_back(r[0]);
      } else if (t[0] == "pointer") {
        CGPointF p;
        if (t.size() != 3 || !ParseFloat(t[1], p.x) || !ParseFloat(t[2], p.y)) return fail("pointer needs X Y");
        trace.pointer = p;
      } else if (t[0] == "front") {
        if (t.size() == 2 && t[1] == "none") {
          trace.frontKnown = false;
        } else if (t.size() == 3 && ParseCreator(t[2], trace.frontCreator)) {
          trace.frontKnown = true;
          trace.frontIdentifier = t[1];
        } else {
          return fail("front needs IDENTIFIER CREATOR or none");
        }
      } else {
        return fail("unknown set-up line " + Quoted(t[0]));
      }
      continue;
    }

    timed = true;
    if (time < last) return fail("time goes backwards");
    last = time;
    if (t.size() < 2) return fail("missing command");
    TraceCommand c;
    c.line = lineNo;
    c.time = time;
    const std::string& verb = t[1];
    uint64_t v = 0;
    if (verb == "plug") {
      c.kind = TraceCommand::Kind::Plug;
      if (t.size() < 5 || t.size() > 6) return fail("plug needs VENDOR PRODUCT LOCATION [nohid]");
      if (!ParseUnsigned(t[2], 0xFFFF, v)) return fail("bad vendor");
      c.vendor = static_cast<uint32_t>(v);
      if (!ParseUnsigned(t[3], 0xFFFF, v)) return fail("bad product");
      c.product = static_cast<uint32_t>(v);
      if (!ParseUnsigned(t[4], UINT32_MAX, v)) return fail("bad location");
      c.location = static_cast<uint32_t>(v);
      if (!plugged.insert(c.location).second) {
        char where[16];
        std::snprintf(where, sizeof where, "0x%x", c.location);
        return fail(std::string("location ") + where + " is already plugged");
      }
      if (t.size() == 6) {
        if (t[5] != "nohid") return fail("expected nohid, found " + Quoted(t[5]));
        c.hid = false;
      }
    } else if (verb == "unplug") {
      c.kind = TraceCommand::Kind::Unplug;
      if (t.size() != 3 || !ParseUnsigned(t[2], UINT32_MAX, v)) return fail("unplug needs LOCATION");
      c.location = static_cast<uint32_t>(v);
      plugged.erase(c.location);
    } else if (verb == "pen" || verb == "board" || verb == "tmouse" || verb == "command") {
      c.kind = TraceCommand::Kind::Report;
      c.report = verb == "pen"     ? TraceCommand::ReportKind::Pen
                 : verb == "board" ? TraceCommand::ReportKind::Board
                 : verb == "tmouse" ? TraceCommand::ReportKind::TMouse
                                    : TraceCommand::ReportKind::Command;
      if (t.size() < 4) return fail(verb + " needs LOCATION and report bytes");
      if (!ParseUnsigned(t[2], UINT32_MAX, v)) return fail("bad location");
      c.location = static_cast<uint32_t>(v);
      if (t.size() - 3 > 11) return fail("too many report bytes");
      for (size_t i = 3; i < t.size(); ++i) {
        const std::string& h = t[i];
        if (h.size() > 2 || h.empty() || h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
          return fail("bad report byte " + Quoted(h));
        c.bytes.push_back(static_cast<uint8_t>(std::strtoul(h.c_str(), nullptr, 16)));
      }
    } else if (verb == "front") {
      if (t.size() == 3 && t[2] == "none") {
        c.kind = TraceCommand::Kind::FrontNone;
      } else if (t.size() == 4 && ParseCreator(t[3], c.creator)) {
        c.kind = TraceCommand::Kind::Front;
        c.identifier = t[2];
      } else {
        return fail("front needs IDENTIFIER CREATOR or none");
      }
    } else if (verb == "notify") {
      c.kind = TraceCommand::Kind::Notify;
      if (t.size() < 3) return fail("notify needs BASENAME");
      c.name = t[2];
      for (size_t i = 3; i < t.size(); ++i) {
        size_t eq = t[i].find('=');
        if (eq == std::string::npos || eq == 0) return fail("expected KEY=VALUE, found " + Quoted(t[i]));
        std::string key = t[i].substr(0, eq), value = t[i].substr(eq + 1);
        int64_t n = 0;
        if (ParseSigned(value, n))
          c.userInfo.insert_or_assign(key, PlistValue(n));
        else
          c.userInfo.insert_or_assign(key, PlistValue(value));
      }
    } else if (verb == "wake") {
      c.kind = TraceCommand::Kind::Wake;
      if (t.size() != 2) return fail("wake takes nothing");
    } else if (verb == "displays") {
      c.kind = TraceCommand::Kind::Displays;
      if (!ParseRects(t, 2, c.displays)) return fail("displays needs X Y W H [X Y W H ...]");
    } else if (verb == "pointer") {
      c.kind = TraceCommand::Kind::Pointer;
      if (t.size() != 4 || !ParseFloat(t[2], c.x) || !ParseFloat(t[3], c.y)) return fail("pointer needs X Y");
    } else if (verb == "clipboard") {
      c.kind = TraceCommand::Kind::Clipboard;
      // The text is the rest of the line as written, comments aside.
      size_t at = line.find("clipboard");
      std::string rest = line.substr(at + 9);
      size_t first = rest.find_first_not_of(" \t");
      size_t lastc = rest.find_last_not_of(" \t");
      c.text = first == std::string::npos ? "" : rest.substr(first, lastc - first + 1);
    } else {
      return fail("unknown command " + Quoted(verb));
    }
    trace.commands.push_back(std::move(c));
  }
  if (trace.displays.empty()) trace.displays.push_back(CGRectF{0, 0, 1920, 1080});
  return trace;
}
