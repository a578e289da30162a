#include "ParseSimplePlistXml.h"

#include "SettingsFile.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int kMaxDepth = SettingsFile::kMaxDepth;

// Characters a text may hold as they are: printable ASCII but '<', '>' and '&', tab, line feed,
// and every byte above ASCII (libplist keeps those bytes as they are, valid UTF-8 or not).
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '<' && c != '>' && c != '&';
  for (int c = 0x80; c < 0x100; ++c) plain[c] = true;
  plain['\t'] = plain['\n'] = true;
  return plain;
}();

class Reader {
 public:
  explicit Reader(std::string_view xml) : p_(xml.data()), end_(xml.data() + xml.size()) {}

  std::optional<PlistValue> Document() {
    // Only the prologue the suite writes, word for word; any other is the general reader's.
    SkipSpace();
    if (Take("<?xml")) {
      if (!Take(" version=\"1.0\" encoding=\"UTF-8\"?>")) return std::nullopt;
      SkipSpace();
    }
    if (Take("<!DOCTYPE")) {
      if (!Take(" plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"))
        return std::nullopt;
      SkipSpace();
    }
    if (!Take("<plist version=\"1.0\">") && !Take("<plist>")) return std::nullopt;
    PlistValue root;
    if (!Value(root, 0)) return std::nullopt;
    SkipSpace();
    if (!Take("</plist>")) return std::nullopt;
    SkipSpace();
    if (p_ != end_) return std::nullopt;
    return root;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
  void SkipSpace() {
    while (p_ < end_ && IsSpace(*p_)) ++p_;
  }
  // Short literals: compared in place rather than through a library call.
  bool Take(std::string_view s) {
    if (static_cast<size_t>(end_ - p_) < s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (p_[i] != s[i]) return false;
    p_ += s.size();
    return true;
  }

  // Text up to the next '<', entities decoded; false on anything but plain printable ASCII,
  // tabs, line feeds and the five named entities.
  bool Text(std::string& out) {
    out.clear();
    const char* start = p_;
    while (p_ < end_ && *p_ != '<') {
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '&') {
        out.append(start, p_);
        static constexpr struct {
          std::string_view name;
          char c;
        } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool known = false;
        for (const auto& e : kEntities) {
          if (Take(e.name)) {
            out.push_back(e.c);
            known = true;
            break;
          }
        }
        if (!known) return false;
        start = p_;
        continue;
      }
      if (!kPlain[c]) return false;
      ++p_;
    }
    out.append(start, p_);
    return p_ < end_;
  }

  // "<name>" or "<name/>": the name, and whether the element is empty.
  bool Open(std::string_view& name, bool& empty) {
    SkipSpace();
    if (!Take("<")) return false;
    const char* start = p_;
    while (p_ < end_ && *p_ >= 'a' && *p_ <= 'z') ++p_;
    name = std::string_view(start, static_cast<size_t>(p_ - start));
    if (Take("/>")) {
      empty = true;
      return !name.empty();
    }
    empty = false;
    return !name.empty() && Take(">");
  }

  bool Close(std::string_view name) {
    return Take("</") && Take(name) && Take(">");
  }

  static bool Integer(const std::string& text, int64_t& out) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    if (i == text.size() || text.size() - i > 19) return false;
    // A leading zero could mean another base to the general reader.
    if (text[i] == '0' && text.size() - i > 1) return false;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
  }

  // A plain decimal real ("-1.5", "2", "6.02e23"); anything else, or a value out of the
  // double's range, is left to the general reader.
  static bool Real(const std::string& text, double& out) {
    size_t i = 0;
    auto digits = [&] {
      const size_t start = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      return i > start;
    };
    if (text.empty() || text.size() > 64) return false;
    if (text[i] == '-') ++i;
    if (!digits()) return false;
    if (i < text.size() && text[i] == '.') {
      ++i;
      if (!digits()) return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      if (!digits()) return false;
    }
    if (i != text.size()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
  }

  bool Value(PlistValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    std::string_view name;
    bool empty = false;
    if (!Open(name, empty)) return false;
    if (name == "dict") {
      PlistDict dict;
      if (!empty) {
        for (;;) {
          SkipSpace();
          if (Close("dict")) break;
          if (!Take("<key>") || !Text(text_) || !Close("key")) return false;
          std::string key = text_;
          PlistValue item;
          if (!Value(item, depth + 1)) return false;
          // Keys usually come sorted; a repeated key keeps the later value.
          if (dict.empty() || dict.rbegin()->first < key)
            dict.emplace_hint(dict.end(), std::move(key), std::move(item));
          else
            dict.insert_or_assign(std::move(key), std::move(item));
        }
      }
      out = PlistValue(std::move(dict));
      return true;
    }
    if (name == "array") {
      PlistArray array;
      if (!empty) {
        for (;;) {
          SkipSpace();
          if (Close("array")) break;
          PlistValue item;
          if (!Value(item, depth + 1)) return false;
          array.push_back(std::move(item));
        }
      }
      out = PlistValue(std::move(array));
      return true;
    }
    if (name == "true" || name == "false") {
      if (!empty) return false;
      out = PlistValue(name == "true");
      return true;
    }
    if (empty) {
      if (name == "real") {
        out = PlistValue(0.0);
        return true;
      }
      if (name != "string") return false;
      out = PlistValue(std::string());
      return true;
    }
    if (name == "string") {
      if (!Text(text_) || !Close("string")) return false;
      out = PlistValue(text_);
      return true;
    }
    if (name == "integer") {
      int64_t v = 0;
      if (!Text(text_) || !Close("integer") || !Integer(text_, v)) return false;
      out = PlistValue(v);
      return true;
    }
    if (name == "real") {
      double v = 0;
      if (!Text(text_) || !Close("real") || !Real(text_, v)) return false;
      out = PlistValue(v);
      return true;
    }
    return false;
  }

  const char* p_;
  const char* end_;
  std::string text_;  // reused for every text, so that reading allocates only what it keeps
};

}  // namespace

std::optional<PlistValue> ParseSimplePlistXml(std::string_view xml) { return Reader(xml).Document(); }
