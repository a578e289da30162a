#include "JsonLine.h"

#include <cmath>
#include <cstdio>

void JsonLine::Key(std::string_view key) {
  if (text_.size() > 1) text_ += ",";
  text_ += Quote(key);
  text_ += ":";
}

JsonLine& JsonLine::Field(std::string_view key, int64_t value) {
  Key(key);
  text_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::Field(std::string_view key, double value) {
  Key(key);
  text_ += Number(value);
  return *this;
}

JsonLine& JsonLine::Field(std::string_view key, bool value) {
  Key(key);
  text_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::Field(std::string_view key, std::string_view value) {
  Key(key);
  text_ += Quote(value);
  return *this;
}

JsonLine& JsonLine::Field(std::string_view key, const PlistValue& value) {
  Key(key);
  text_ += FromPlist(value);
  return *this;
}

JsonLine& JsonLine::Raw(std::string_view key, std::string_view json) {
  Key(key);
  text_ += json;
  return *this;
}

namespace {

// Length of the well-formed UTF-8 sequence at the start of text, 0 when there is none
// (a stray or missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
size_t Utf8Sequence(std::string_view text) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = byte(0);
  if (c < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::string JsonLine::Quote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // Text that is not UTF-8 is never copied raw: each stray byte becomes U+FFFD.
      const size_t n = Utf8Sequence(text.substr(i));
      if (n == 0) {
        out += "\\ufffd";
      } else {
        out.append(text.substr(i, n));
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonLine::Number(double value) {
  if (!std::isfinite(value)) return "null";
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<int64_t>(value));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

std::string JsonLine::FromPlist(const PlistValue& value) {
  switch (value.GetType()) {
    case PlistValue::Type::Null: return "null";
    case PlistValue::Type::Bool: return value.BoolValue() ? "true" : "false";
    case PlistValue::Type::Integer: return std::to_string(value.IntValue());
    case PlistValue::Type::Real: return Number(value.FloatValue());
    case PlistValue::Type::String: return Quote(*value.AsString());
    case PlistValue::Type::Date: return Number(value.AsDate()->seconds);
    case PlistValue::Type::Data: {
      std::string out = "[";
      for (uint8_t b : *value.AsData()) out += (out.size() > 1 ? "," : "") + std::to_string(b);
      return out + "]";
    }
    case PlistValue::Type::Array: {
      std::string out = "[";
      for (const PlistValue& item : *value.AsArray()) {
        if (out.size() > 1) out += ",";
        out += FromPlist(item);
      }
      return out + "]";
    }
    case PlistValue::Type::Dict: {
      std::string out = "{";
      for (const auto& [k, item] : *value.AsDict()) {
        if (out.size() > 1) out += ",";
        out += Quote(k) + ":" + FromPlist(item);
      }
      return out + "}";
    }
  }
  return "null";
}
