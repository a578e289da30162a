#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "SettingsFile.h"

class PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDict = std::map<std::string, PlistValue, std::less<>>;
using PlistData = std::vector<uint8_t>;

// A date as seconds since 2001-01-01 00:00:00 UTC, the property-list epoch.
struct PlistDate {
  double seconds = 0;
  bool operator==(const PlistDate&) const = default;
};

// One property-list value with value semantics. Documents keep the dictionary they
// read and edit it in place, so unknown keys survive a save.
class PlistValue {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Date, Data, Array, Dict };

  PlistValue() = default;
  PlistValue(bool v) : v_(v) {}
  PlistValue(int v) : v_(int64_t{v}) {}
  PlistValue(unsigned v) : v_(int64_t{v}) {}
  PlistValue(int64_t v) : v_(v) {}
  PlistValue(double v) : v_(v) {}
  PlistValue(const char* v) : v_(std::string(v)) {}
  PlistValue(std::string v) : v_(std::move(v)) {}
  PlistValue(std::string_view v) : v_(std::string(v)) {}
  PlistValue(PlistDate v) : v_(v) {}
  PlistValue(PlistData v) : v_(std::move(v)) {}
  PlistValue(PlistArray v) : v_(std::move(v)) {}
  PlistValue(PlistDict v) : v_(std::move(v)) {}

  Type GetType() const { return static_cast<Type>(v_.index()); }
  bool IsNull() const { return GetType() == Type::Null; }
  bool IsBool() const { return GetType() == Type::Bool; }
  bool IsInteger() const { return GetType() == Type::Integer; }
  bool IsReal() const { return GetType() == Type::Real; }
  bool IsNumber() const { return IsInteger() || IsReal(); }
  bool IsString() const { return GetType() == Type::String; }
  bool IsArray() const { return GetType() == Type::Array; }
  bool IsDict() const { return GetType() == Type::Dict; }

  // Typed access; nullptr when the value is of another type.
  const std::string* AsString() const { return std::get_if<std::string>(&v_); }
  std::string* AsString() { return std::get_if<std::string>(&v_); }
  const PlistArray* AsArray() const { return std::get_if<PlistArray>(&v_); }
  PlistArray* AsArray() { return std::get_if<PlistArray>(&v_); }
  const PlistDict* AsDict() const { return std::get_if<PlistDict>(&v_); }
  PlistDict* AsDict() { return std::get_if<PlistDict>(&v_); }
  const PlistData* AsData() const { return std::get_if<PlistData>(&v_); }
  const PlistDate* AsDate() const { return std::get_if<PlistDate>(&v_); }

  // The platform's integer conversion: numbers truncate toward zero, a string gives
  // its leading decimal integer ("12" -> 12, "abc" -> 0), a bool 0 or 1, anything else 0.
  int64_t IntValue() const;
  // Float conversion, with the same rules for strings.
  double FloatValue() const;
  // A bool, or a string "True"/"true"/"YES"/"1"; numbers are true when non-zero.
  bool BoolValue() const;
  // The string, or empty for any other type.
  std::string StringValue() const;

  // Dictionary lookup; nullptr when this is no dictionary or the key is absent.
  const PlistValue* Find(std::string_view key) const;
  PlistValue* Find(std::string_view key);

  bool operator==(const PlistValue& other) const { return v_ == other.v_; }

  // XML property-list text. Parsing answers nullopt for anything that is not a
  // well-formed property list.
  static std::optional<PlistValue> FromXml(std::string_view xml);
  // The same, telling why a document was refused: NotPropertyList, TooDeep (nested deeper
  // than the readers accept) or TooLargeForGeneralReader.
  static std::optional<PlistValue> FromXml(std::string_view xml, SettingsFile::Problem& problem);
  std::string ToXml() const;

  // Whole-file read of an XML property list (SettingsFile::Read); nullopt when missing,
  // not a regular file, too large or malformed, with the reason in status.
  static std::optional<PlistValue> ReadFile(const std::string& path, SettingsFile::Status* status = nullptr);
  // Whole-file atomic write (SettingsFile::Write); false on failure, with the reason in status.
  bool WriteFile(const std::string& path, SettingsFile::Status* status = nullptr) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, PlistDate, PlistData,
               PlistArray, PlistDict>
      v_;
};

// Helpers used by every document: read a dictionary entry with a conversion.
namespace plist {
const PlistDict* DictAt(const PlistDict& dict, std::string_view key);
const PlistArray* ArrayAt(const PlistDict& dict, std::string_view key);
// Sets out from dict[key] by integer conversion when the key is present.
bool ReadInt(const PlistDict& dict, std::string_view key, int32_t& out);
bool ReadUInt(const PlistDict& dict, std::string_view key, uint32_t& out);
bool ReadFloat(const PlistDict& dict, std::string_view key, float& out);
// Reads a string value (a number is written out in decimal) when the key is present.
bool ReadString(const PlistDict& dict, std::string_view key, std::string& out);
// Reads a "True"/"False" flag string (or a real bool) when the key is present.
bool ReadFlag(const PlistDict& dict, std::string_view key, bool& out);
const char* FlagString(bool value);
// dict[key] = value, written into the string already there when there is one: refreshing a
// dictionary with unchanged or shorter strings allocates nothing.
void WriteString(PlistDict& dict, std::string_view key, std::string_view value);
// dict takes the content of source; when both hold the same keys in the same order the values
// are assigned in place, so that strings keep their storage.
void AssignInPlace(PlistDict& dict, const PlistDict& source);
}  // namespace plist
