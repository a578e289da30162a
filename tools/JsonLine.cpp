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

std::string JsonLine::Quote(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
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
