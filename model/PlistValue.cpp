#include "PlistValue.h"

#include "ParseSimplePlistXml.h"
#include "SettingsFile.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Owns one libplist node tree.
class PlistNode {
 public:
  explicit PlistNode(plist_t node = nullptr) : node_(node) {}
  ~PlistNode() {
    if (node_) plist_free(node_);
  }
  PlistNode(const PlistNode&) = delete;
  PlistNode& operator=(const PlistNode&) = delete;
  plist_t get() const { return node_; }
  plist_t* out() { return &node_; }

 private:
  plist_t node_;
};

// Leading-integer parse in the manner of the platform's string integer value.
int64_t ParseLeadingInt(const std::string& s) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = (*p == '-');
    ++p;
  }
  int64_t value = 0;
  while (*p >= '0' && *p <= '9') {
    int digit = *p - '0';
    if (value > (INT64_MAX - digit) / 10) return negative ? INT64_MIN : INT64_MAX;
    value = value * 10 + digit;
    ++p;
  }
  return negative ? -value : value;
}

double ParseLeadingFloat(const std::string& s) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(v)) return 0.0;
  return v;
}

int64_t TruncateToInt(double d) {
  if (!std::isfinite(d)) return 0;
  if (d >= 9.2e18) return INT64_MAX;
  if (d <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(d);
}

// Deepest nesting of arrays and dictionaries in the text, comments and character data
// skipped, so that a document too deep for the readers never reaches libplist, which
// recurses over its tree.
int NestingDepth(std::string_view xml) {
  int depth = 0, deepest = 0;
  size_t i = 0;
  auto startsWith = [&](size_t at, std::string_view s) { return xml.compare(at, s.size(), s) == 0; };
  auto nameEnds = [&](size_t at) { return at >= xml.size() || !std::isalnum(static_cast<unsigned char>(xml[at])); };
  while ((i = xml.find('<', i)) != std::string_view::npos) {
    if (startsWith(i, "<!--")) {
      const size_t end = xml.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = end + 3;
      continue;
    }
    if (startsWith(i, "<![CDATA[")) {
      const size_t end = xml.find("]]>", i + 9);
      if (end == std::string_view::npos) break;
      i = end + 3;
      continue;
    }
    const bool closing = startsWith(i, "</");
    const size_t name = i + (closing ? 2 : 1);
    size_t length = 0;
    if (startsWith(name, "array")) length = 5;
    else if (startsWith(name, "dict")) length = 4;
    if (length && nameEnds(name + length)) {
      const size_t end = xml.find('>', name + length);
      const bool empty = end != std::string_view::npos && end > 0 && xml[end - 1] == '/';
      if (closing) --depth;
      else if (!empty) deepest = std::max(deepest, ++depth);
    }
    i = name;
  }
  return deepest;
}

// libplist's tree as a value; nullopt when it is nested deeper than the readers accept, so
// that no part of a document is ever cut off.
std::optional<PlistValue> FromNode(plist_t node, int depth) {
  if (!node || depth > SettingsFile::kMaxDepth) return std::nullopt;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return PlistValue(b != 0);
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      // libplist keeps negatives as their two's complement bit pattern.
      return PlistValue(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return PlistValue(d);
    }
    case PLIST_STRING: {
      // The copying getter asserts that a string holds no NUL (a "&#0;" reference makes
      // one); read it in place and keep the text before the first NUL.
      uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      return PlistValue(s ? std::string(s, strnlen(s, length)) : std::string());
    }
    case PLIST_KEY: {
      char* s = nullptr;
      plist_get_key_val(node, &s);
      std::string out = s ? s : "";
      free(s);
      return PlistValue(std::move(out));
    }
    case PLIST_DATA: {
      char* d = nullptr;
      uint64_t len = 0;
      plist_get_data_val(node, &d, &len);
      PlistData out(d, d + (d ? len : 0));
      free(d);
      return PlistValue(std::move(out));
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      return PlistValue(PlistDate{sec + usec / 1e6});
    }
    case PLIST_ARRAY: {
      PlistArray arr;
      uint32_t n = plist_array_get_size(node);
      arr.reserve(n);
      for (uint32_t i = 0; i < n; ++i) {
        std::optional<PlistValue> item = FromNode(plist_array_get_item(node, i), depth + 1);
        if (!item) return std::nullopt;
        arr.push_back(std::move(*item));
      }
      return PlistValue(std::move(arr));
    }
    case PLIST_DICT: {
      PlistDict dict;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      if (!it) return PlistValue(std::move(dict));
      for (;;) {
        char* key = nullptr;
        plist_t val = nullptr;
        plist_dict_next_item(node, it, &key, &val);
        if (!val) {
          free(key);
          break;
        }
        std::optional<PlistValue> item = FromNode(val, depth + 1);
        if (!item) {
          free(key);
          free(it);
          return std::nullopt;
        }
        if (key) dict.insert_or_assign(std::string(key), std::move(*item));
        free(key);
      }
      free(it);
      return PlistValue(std::move(dict));
    }
    default:
      return PlistValue();
  }
}

plist_t ToNode(const PlistValue& v) {
  switch (v.GetType()) {
    case PlistValue::Type::Null:
      return plist_new_string("");
    case PlistValue::Type::Bool:
      return plist_new_bool(v.BoolValue() ? 1 : 0);
    case PlistValue::Type::Integer:
      return plist_new_uint(static_cast<uint64_t>(v.IntValue()));
    case PlistValue::Type::Real:
      return plist_new_real(v.FloatValue());
    case PlistValue::Type::String:
      return plist_new_string(v.AsString()->c_str());
    case PlistValue::Type::Date: {
      double s = v.AsDate()->seconds;
      double whole = std::floor(s);
      return plist_new_date(static_cast<int32_t>(whole), static_cast<int32_t>((s - whole) * 1e6));
    }
    case PlistValue::Type::Data: {
      const PlistData& d = *v.AsData();
      return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    case PlistValue::Type::Array: {
      plist_t arr = plist_new_array();
      for (const auto& item : *v.AsArray()) plist_array_append_item(arr, ToNode(item));
      return arr;
    }
    case PlistValue::Type::Dict: {
      plist_t dict = plist_new_dict();
      for (const auto& [key, item] : *v.AsDict()) plist_dict_set_item(dict, key.c_str(), ToNode(item));
      return dict;
    }
  }
  return plist_new_string("");
}

}  // namespace

int64_t PlistValue::IntValue() const {
  switch (GetType()) {
    case Type::Bool:
      return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer:
      return std::get<int64_t>(v_);
    case Type::Real:
      return TruncateToInt(std::get<double>(v_));
    case Type::String:
      return ParseLeadingInt(std::get<std::string>(v_));
    default:
      return 0;
  }
}

double PlistValue::FloatValue() const {
  switch (GetType()) {
    case Type::Bool:
      return std::get<bool>(v_) ? 1.0 : 0.0;
    case Type::Integer:
      return static_cast<double>(std::get<int64_t>(v_));
    case Type::Real:
      return std::get<double>(v_);
    case Type::String:
      return ParseLeadingFloat(std::get<std::string>(v_));
    default:
      return 0.0;
  }
}

bool PlistValue::BoolValue() const {
  switch (GetType()) {
    case Type::Bool:
      return std::get<bool>(v_);
    case Type::Integer:
      return std::get<int64_t>(v_) != 0;
    case Type::Real:
      return std::get<double>(v_) != 0.0;
    case Type::String: {
      const std::string& s = std::get<std::string>(v_);
      return s == "True" || s == "true" || s == "YES" || s == "yes" || ParseLeadingInt(s) != 0;
    }
    default:
      return false;
  }
}

std::string PlistValue::StringValue() const {
  if (const auto* s = AsString()) return *s;
  return {};
}

const PlistValue* PlistValue::Find(std::string_view key) const {
  const PlistDict* d = AsDict();
  if (!d) return nullptr;
  auto it = d->find(key);
  return it == d->end() ? nullptr : &it->second;
}

PlistValue* PlistValue::Find(std::string_view key) {
  PlistDict* d = AsDict();
  if (!d) return nullptr;
  auto it = d->find(key);
  return it == d->end() ? nullptr : &it->second;
}

std::optional<PlistValue> PlistValue::FromXml(std::string_view xml) {
  SettingsFile::Problem problem = SettingsFile::Problem::None;
  return FromXml(xml, problem);
}

std::optional<PlistValue> PlistValue::FromXml(std::string_view xml, SettingsFile::Problem& problem) {
  problem = SettingsFile::Problem::NotPropertyList;
  if (xml.empty() || xml.size() > UINT32_MAX) return std::nullopt;
  // libplist's parser wants a property-list document; refuse anything else early.
  if (xml.find("<plist") == std::string_view::npos) return std::nullopt;
  // XML allows no NUL character; libplist would keep it inside a string and then abort
  // the program when the string is read.
  if (xml.find('\0') != std::string_view::npos) return std::nullopt;
  // The suite's own documents are plain: read them without building libplist's tree.
  if (std::optional<PlistValue> plain = ParseSimplePlistXml(xml)) {
    problem = SettingsFile::Problem::None;
    return plain;
  }
  if (NestingDepth(xml) > SettingsFile::kMaxDepth + 1) {
    problem = SettingsFile::Problem::TooDeep;
    return std::nullopt;
  }
  // libplist's parser takes time that grows with the square of a long dictionary or array.
  if (xml.size() > SettingsFile::kMaxGeneralBytes) {
    problem = SettingsFile::Problem::TooLargeForGeneralReader;
    return std::nullopt;
  }
  PlistNode root;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), root.out());
  if (!root.get()) return std::nullopt;
  std::optional<PlistValue> value = FromNode(root.get(), 0);
  problem = value ? SettingsFile::Problem::None : SettingsFile::Problem::TooDeep;
  return value;
}

std::string PlistValue::ToXml() const {
  PlistNode root(ToNode(*this));
  char* xml = nullptr;
  uint32_t len = 0;
  plist_to_xml(root.get(), &xml, &len);
  std::string out = xml ? std::string(xml, len) : std::string();
  if (xml) plist_to_xml_free(xml);
  return out;
}

std::optional<PlistValue> PlistValue::ReadFile(const std::string& path, SettingsFile::Status* status) {
  std::optional<std::string> text = SettingsFile::Read(path, status);
  if (!text) return std::nullopt;
  SettingsFile::Problem problem = SettingsFile::Problem::None;
  std::optional<PlistValue> value = FromXml(*text, problem);
  if (!value && status) *status = {problem, path, 0, {}};
  return value;
}

bool PlistValue::WriteFile(const std::string& path, SettingsFile::Status* status) const {
  std::string xml = ToXml();
  if (xml.empty()) {
    if (status) *status = SettingsFile::Status{SettingsFile::Problem::WriteFailed, path, 0, {}};
    return false;
  }
  return SettingsFile::Write(path, xml, status);
}

namespace plist {

const PlistDict* DictAt(const PlistDict& dict, std::string_view key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : it->second.AsDict();
}

const PlistArray* ArrayAt(const PlistDict& dict, std::string_view key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : it->second.AsArray();
}

bool ReadInt(const PlistDict& dict, std::string_view key, int32_t& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  out = static_cast<int32_t>(it->second.IntValue());
  return true;
}

bool ReadUInt(const PlistDict& dict, std::string_view key, uint32_t& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  out = static_cast<uint32_t>(it->second.IntValue());
  return true;
}

bool ReadFloat(const PlistDict& dict, std::string_view key, float& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  out = static_cast<float>(it->second.FloatValue());
  return true;
}

bool ReadString(const PlistDict& dict, std::string_view key, std::string& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  const PlistValue& v = it->second;
  if (v.IsString()) {
    out = *v.AsString();
  } else if (v.IsInteger()) {
    out = std::to_string(v.IntValue());
  } else if (v.IsReal()) {
    std::ostringstream s;
    s << v.FloatValue();
    out = s.str();
  } else {
    out.clear();
  }
  return true;
}

bool ReadFlag(const PlistDict& dict, std::string_view key, bool& out) {
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  out = it->second.BoolValue();
  return true;
}

const char* FlagString(bool value) { return value ? "True" : "False"; }

void WriteString(PlistDict& dict, std::string_view key, std::string_view value) {
  if (auto it = dict.find(key); it != dict.end()) {
    if (std::string* s = it->second.AsString()) {
      s->assign(value);
      return;
    }
    it->second = PlistValue(value);
    return;
  }
  dict.emplace(std::string(key), PlistValue(value));
}

void AssignInPlace(PlistDict& dict, const PlistDict& source) {
  const bool sameKeys = dict.size() == source.size() &&
                        std::equal(dict.begin(), dict.end(), source.begin(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; });
  if (!sameKeys) {
    dict = source;
    return;
  }
  auto out = dict.begin();
  for (const auto& entry : source) (out++)->second = entry.second;
}

}  // namespace plist
