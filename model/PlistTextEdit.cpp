#include "PlistTextEdit.h"

#include "SettingsFile.h"

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view xml) : xml_(xml) {}

  // The span [begin, end) of the value element at path.
  bool Find(const PlistTextEdit::Path& path, size_t& begin, size_t& end) {
    SkipMisc();
    if (!Take("<plist")) return false;
    const size_t close = xml_.find('>', p_);
    if (close == std::string_view::npos || xml_[close - 1] == '/') return false;
    p_ = close + 1;
    SkipMisc();
    return Walk(path, 0, begin, end);
  }

 private:
  struct Open {
    std::string_view name;
    size_t begin = 0;
    bool empty = false;
  };

  bool Take(std::string_view s) {
    if (xml_.compare(p_, s.size(), s) != 0) return false;
    p_ += s.size();
    return true;
  }
  bool SkipPast(std::string_view s) {
    const size_t at = xml_.find(s, p_);
    if (at == std::string_view::npos) return false;
    p_ = at + s.size();
    return true;
  }
  // White space, comments, processing instructions and a document type without internal subset.
  bool SkipMisc() {
    for (;;) {
      while (p_ < xml_.size() && (xml_[p_] == ' ' || xml_[p_] == '\t' || xml_[p_] == '\n' || xml_[p_] == '\r')) ++p_;
      if (Take("<!--")) {
        if (!SkipPast("-->")) return false;
      } else if (Take("<?")) {
        if (!SkipPast("?>")) return false;
      } else if (Take("<!DOCTYPE")) {
        const size_t close = xml_.find('>', p_);
        if (close == std::string_view::npos || xml_.substr(p_, close - p_).find('[') != std::string_view::npos)
          return false;
        p_ = close + 1;
      } else {
        return true;
      }
    }
  }

  bool OpenTag(Open& open) {
    if (!SkipMisc() || p_ >= xml_.size() || xml_[p_] != '<') return false;
    open.begin = p_++;
    const size_t start = p_;
    while (p_ < xml_.size() && xml_[p_] >= 'a' && xml_[p_] <= 'z') ++p_;
    open.name = xml_.substr(start, p_ - start);
    const size_t close = xml_.find('>', p_);
    if (open.name.empty() || close == std::string_view::npos) return false;
    open.empty = xml_[close - 1] == '/';
    p_ = close + 1;
    return true;
  }

  bool CloseTag(std::string_view name) {
    if (!Take("</") || !Take(name)) return false;
    while (p_ < xml_.size() && xml_[p_] == ' ') ++p_;
    return Take(">");
  }

  static bool Container(std::string_view name) { return name == "dict" || name == "array"; }

  // The text of a scalar element up to its closing tag, with character data and comments.
  bool ScalarText(std::string_view name, std::string* text) {
    for (;;) {
      const size_t lt = xml_.find('<', p_);
      if (lt == std::string_view::npos) return false;
      if (text) text->append(xml_.substr(p_, lt - p_));
      p_ = lt;
      if (Take("<![CDATA[")) {
        const size_t end = xml_.find("]]>", p_);
        if (end == std::string_view::npos) return false;
        if (text) text->append(xml_.substr(p_, end - p_));
        p_ = end + 3;
      } else if (Take("<!--")) {
        if (!SkipPast("-->")) return false;
      } else {
        return CloseTag(name);
      }
    }
  }

  // Skips the rest of an element whose opening tag was read.
  bool SkipRest(const Open& open, int depth) {
    if (open.empty) return true;
    if (!Container(open.name)) return ScalarText(open.name, nullptr);
    if (depth > SettingsFile::kMaxDepth) return false;
    for (;;) {
      if (!SkipMisc()) return false;
      if (xml_.compare(p_, 2, "</") == 0) return CloseTag(open.name);
      Open child;
      if (!OpenTag(child) || !SkipRest(child, depth + 1)) return false;
    }
  }

  // A key's text with the entities the readers decode; false on any other reference.
  static bool DecodeKey(const std::string& raw, std::string& out) {
    static constexpr struct {
      std::string_view name;
      char c;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    out.clear();
    for (size_t i = 0; i < raw.size();) {
      if (raw[i] != '&') {
        out.push_back(raw[i++]);
        continue;
      }
      bool known = false;
      for (const auto& e : kEntities) {
        if (raw.compare(i, e.name.size(), e.name) == 0) {
          out.push_back(e.c);
          i += e.name.size();
          known = true;
          break;
        }
      }
      if (!known) return false;
    }
    return true;
  }

  bool Walk(const PlistTextEdit::Path& path, size_t step, size_t& begin, size_t& end) {
    Open open;
    if (!OpenTag(open)) return false;
    if (step == path.size()) {
      if (!SkipRest(open, static_cast<int>(step))) return false;
      begin = open.begin;
      end = p_;
      return true;
    }
    const auto* key = std::get_if<std::string>(&path[step]);
    if (open.empty || open.name != (key ? "dict" : "array")) return false;
    const size_t index = key ? 0 : std::get<size_t>(path[step]);
    size_t position = 0;
    size_t found = std::string_view::npos;
    for (;;) {
      if (!SkipMisc()) return false;
      if (xml_.compare(p_, 2, "</") == 0) {
        if (!CloseTag(open.name)) return false;
        break;
      }
      bool match = false;
      if (key) {
        Open keyTag;
        std::string raw, decoded;
        if (!OpenTag(keyTag) || keyTag.name != "key") return false;
        if (!keyTag.empty && !ScalarText("key", &raw)) return false;
        if (!DecodeKey(raw, decoded)) return false;
        match = decoded == *key;
      } else {
        match = position++ == index;
      }
      if (!SkipMisc()) return false;
      // A repeated key: the later value is the one the readers keep.
      if (match) found = p_;
      Open child;
      if (!OpenTag(child) || !SkipRest(child, static_cast<int>(step) + 1)) return false;
    }
    if (found == std::string_view::npos) return false;
    p_ = found;
    return Walk(path, step + 1, begin, end);
  }

  std::string_view xml_;
  size_t p_ = 0;
};

}  // namespace

std::optional<std::string> PlistTextEdit::ReplaceValue(std::string_view xml, const Path& path,
                                                       std::string_view element) {
  Scanner scanner(xml);
  size_t begin = 0, end = 0;
  if (!scanner.Find(path, begin, end)) return std::nullopt;
  std::string out;
  out.reserve(xml.size() + element.size());
  out.append(xml.substr(0, begin));
  out.append(element);
  out.append(xml.substr(end));
  return out;
}
