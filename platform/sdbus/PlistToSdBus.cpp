#include "PlistToSdBus.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace {

bool HasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

bool AppendVariant(sd_bus_message* m, const PlistValue& value, int level);

// level: how many containers enclose the dictionary's values, not counting the outermost
// dictionary.
bool AppendDict(sd_bus_message* m, const PlistDict& dict, int level) {
  if (sd_bus_message_open_container(m, 'a', "{sv}") < 0) return false;
  for (const auto& [key, item] : dict) {
    if (HasNul(key)) return false;
    if (sd_bus_message_open_container(m, 'e', "sv") < 0 || sd_bus_message_append_basic(m, 's', key.c_str()) < 0 ||
        !AppendVariant(m, item, level) || sd_bus_message_close_container(m) < 0)
      return false;
  }
  return sd_bus_message_close_container(m) >= 0;
}

bool AppendVariant(sd_bus_message* m, const PlistValue& value, int level) {
  switch (value.GetType()) {
    case PlistValue::Type::Bool:
      return sd_bus_message_append(m, "v", "b", static_cast<int>(value.BoolValue())) >= 0;
    case PlistValue::Type::Integer: {
      const int64_t n = value.IntValue();
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        return sd_bus_message_append(m, "v", "i", static_cast<int32_t>(n)) >= 0;
      return sd_bus_message_append(m, "v", "x", n) >= 0;
    }
    case PlistValue::Type::Real:
      return sd_bus_message_append(m, "v", "d", value.FloatValue()) >= 0;
    case PlistValue::Type::String: {
      const std::string& s = *value.AsString();
      return !HasNul(s) && sd_bus_message_append(m, "v", "s", s.c_str()) >= 0;
    }
    case PlistValue::Type::Data: {
      const PlistData& d = *value.AsData();
      return sd_bus_message_open_container(m, 'v', "ay") >= 0 &&
             sd_bus_message_append_array(m, 'y', d.data(), d.size()) >= 0 && sd_bus_message_close_container(m) >= 0;
    }
    case PlistValue::Type::Array: {
      if (level >= kMaxPlistDBusNesting) return false;
      if (sd_bus_message_open_container(m, 'v', "av") < 0 || sd_bus_message_open_container(m, 'a', "v") < 0)
        return false;
      for (const PlistValue& item : *value.AsArray())
        if (!AppendVariant(m, item, level + 1)) return false;
      return sd_bus_message_close_container(m) >= 0 && sd_bus_message_close_container(m) >= 0;
    }
    case PlistValue::Type::Dict:
      if (level >= kMaxPlistDBusNesting) return false;
      return sd_bus_message_open_container(m, 'v', "a{sv}") >= 0 && AppendDict(m, *value.AsDict(), level + 1) &&
             sd_bus_message_close_container(m) >= 0;
    case PlistValue::Type::Null:
    case PlistValue::Type::Date:
      break;
  }
  return false;
}

template <typename T>
bool ReadBasic(sd_bus_message* m, char type, T& out) {
  return sd_bus_message_read_basic(m, type, &out) > 0;
}

// The signature of a dictionary entry's contents: "{sv}" gives "sv".
std::string EntryContents(const char* arrayContents) {
  const size_t n = std::strlen(arrayContents);
  return n >= 2 ? std::string(arrayContents + 1, n - 2) : std::string();
}

bool AtEnd(sd_bus_message* m) { return sd_bus_message_at_end(m, 0) != 0; }

std::optional<PlistValue> ReadValue(sd_bus_message* m, int level);

std::optional<PlistValue> ReadDict(sd_bus_message* m, const char* contents, int level) {
  if (level >= kMaxPlistDBusNesting || contents[1] != 's') return std::nullopt;
  const std::string entry = EntryContents(contents);
  if (sd_bus_message_enter_container(m, 'a', contents) <= 0) return std::nullopt;
  PlistDict out;
  while (!AtEnd(m)) {
    const char* key = nullptr;
    if (sd_bus_message_enter_container(m, 'e', entry.c_str()) <= 0 || !ReadBasic(m, 's', key)) return std::nullopt;
    std::optional<PlistValue> item = ReadValue(m, level + 1);
    if (!item || sd_bus_message_exit_container(m) < 0) return std::nullopt;
    out.insert_or_assign(std::string(key), std::move(*item));
  }
  if (sd_bus_message_exit_container(m) < 0) return std::nullopt;
  return std::optional<PlistValue>(std::in_place, std::move(out));
}

std::optional<PlistValue> ReadArray(sd_bus_message* m, const char* contents, int level) {
  if (std::strcmp(contents, "y") == 0) {
    const void* bytes = nullptr;
    size_t size = 0;
    if (sd_bus_message_read_array(m, 'y', &bytes, &size) < 0) return std::nullopt;
    const auto* p = static_cast<const uint8_t*>(bytes);
    return PlistValue(PlistData(p, p + size));
  }
  if (contents[0] == '{') return ReadDict(m, contents, level);
  if (level >= kMaxPlistDBusNesting) return std::nullopt;
  if (sd_bus_message_enter_container(m, 'a', contents) <= 0) return std::nullopt;
  PlistArray out;
  while (!AtEnd(m)) {
    std::optional<PlistValue> item = ReadValue(m, level + 1);
    if (!item) return std::nullopt;
    out.push_back(std::move(*item));
  }
  if (sd_bus_message_exit_container(m) < 0) return std::nullopt;
  return PlistValue(std::move(out));
}

// An integer of any width, or a real, as the property list keeps it.
template <typename T>
std::optional<PlistValue> ReadNumber(sd_bus_message* m, char type) {
  T v{};
  if (sd_bus_message_read_basic(m, type, &v) <= 0) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    return PlistValue(v);
  } else {
    if constexpr (std::is_same_v<T, uint64_t>)
      if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return PlistValue(static_cast<int64_t>(v));
  }
}

std::optional<PlistValue> ReadValue(sd_bus_message* m, int level) {
  char type = 0;
  const char* contents = nullptr;
  if (sd_bus_message_peek_type(m, &type, &contents) <= 0) return std::nullopt;
  switch (type) {
    case 'y':
      return ReadNumber<uint8_t>(m, type);
    case 'n':
      return ReadNumber<int16_t>(m, type);
    case 'q':
      return ReadNumber<uint16_t>(m, type);
    case 'i':
      return ReadNumber<int32_t>(m, type);
    case 'u':
      return ReadNumber<uint32_t>(m, type);
    case 'x':
      return ReadNumber<int64_t>(m, type);
    case 't':
      return ReadNumber<uint64_t>(m, type);
    case 'd':
      return ReadNumber<double>(m, type);
    case 'b': {
      int v = 0;
      if (ReadBasic(m, type, v)) return PlistValue(v != 0);
      break;
    }
    case 's': {
      const char* v = nullptr;
      if (ReadBasic(m, type, v)) return PlistValue(std::string(v));
      break;
    }
    case 'v': {
      if (sd_bus_message_enter_container(m, 'v', contents) <= 0) break;
      std::optional<PlistValue> inner = ReadValue(m, level);
      if (!inner || sd_bus_message_exit_container(m) < 0) break;
      return inner;
    }
    case 'a':
      return ReadArray(m, contents, level);
    default:
      break;
  }
  return std::nullopt;
}

// Adds the wire size of the complete value at the read position to total; stops as soon as
// total passes limit.
bool Measure(sd_bus_message* m, size_t& total, size_t limit) {
  char type = 0;
  const char* contents = nullptr;
  if (sd_bus_message_peek_type(m, &type, &contents) <= 0) return false;
  switch (type) {
    case 'y':
    case 'n':
    case 'q':
    case 'b':
    case 'i':
    case 'u':
    case 'h':
    case 'x':
    case 't':
    case 'd': {
      uint64_t v = 0;  // large enough for every basic type
      if (sd_bus_message_read_basic(m, type, &v) <= 0) return false;
      total += type == 'y' ? 1 : type == 'n' || type == 'q' ? 2 : type == 'x' || type == 't' || type == 'd' ? 8 : 4;
      return true;
    }
    case 's':
    case 'o':
    case 'g': {
      const char* v = nullptr;
      if (sd_bus_message_read_basic(m, type, &v) <= 0) return false;
      total += std::strlen(v) + 5;
      return true;
    }
    case 'a':
      if (std::strcmp(contents, "y") == 0) {
        const void* bytes = nullptr;
        size_t size = 0;
        if (sd_bus_message_read_array(m, 'y', &bytes, &size) < 0) return false;
        total += size + 4;
        return true;
      }
      total += 4;
      break;
    case 'v':
      total += std::strlen(contents) + 2;
      break;
    case 'r':
    case 'e':
      break;
    default:
      return false;
  }
  if (sd_bus_message_enter_container(m, type, contents) <= 0) return false;
  while (total <= limit && !AtEnd(m))
    if (!Measure(m, total, limit)) return false;
  return total > limit || sd_bus_message_exit_container(m) >= 0;
}

}  // namespace

bool AppendPlistDict(sd_bus_message* message, const PlistDict& dict) { return AppendDict(message, dict, 0); }

std::optional<size_t> MeasurePlistDict(sd_bus_message* message, size_t limit) {
  size_t total = 0;
  if (!Measure(message, total, limit)) return std::nullopt;
  return total > limit ? limit + 1 : total;
}

std::optional<PlistDict> ReadPlistDict(sd_bus_message* message) {
  char type = 0;
  const char* contents = nullptr;
  if (sd_bus_message_peek_type(message, &type, &contents) <= 0 || type != 'a' || contents[0] != '{')
    return std::nullopt;
  // The outermost dictionary does not count as a nesting level.
  std::optional<PlistValue> v = ReadDict(message, contents, -1);
  if (!v) return std::nullopt;
  return std::move(*v->AsDict());
}
