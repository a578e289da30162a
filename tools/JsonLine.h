#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PlistValue.h"

// Builds one JSON object, field by field, in the order given.
class JsonLine {
 public:
  JsonLine& Field(std::string_view key, int64_t value);
  JsonLine& Field(std::string_view key, int value) { return Field(key, static_cast<int64_t>(value)); }
  JsonLine& Field(std::string_view key, uint32_t value) { return Field(key, static_cast<int64_t>(value)); }
  JsonLine& Field(std::string_view key, double value);
  JsonLine& Field(std::string_view key, bool value);
  JsonLine& Field(std::string_view key, std::string_view value);
  JsonLine& Field(std::string_view key, const char* value) { return Field(key, std::string_view(value)); }
  JsonLine& Field(std::string_view key, const std::string& value) { return Field(key, std::string_view(value)); }
  JsonLine& Field(std::string_view key, const PlistValue& value);
  // A value that is already JSON text.
  JsonLine& Raw(std::string_view key, std::string_view json);
  std::string Str() const { return text_ + "}"; }

  static std::string Quote(std::string_view text);
  static std::string Number(double value);
  static std::string FromPlist(const PlistValue& value);

 private:
  void Key(std::string_view key);
  std::string text_ = "{";
};
