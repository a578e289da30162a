#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "PlistValue.h"

// User information built from fuzz bytes. Text that parses as a property-list dictionary is
// taken as it is (so seeds can be written as XML); anything else is decoded as a small
// tree: each entry is a key byte (a known key, or a short key of the following bytes) and a
// type byte followed by the value.
class FuzzPlist {
 public:
  static PlistDict Dict(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto parsed = PlistValue::FromXml(text); parsed && parsed->IsDict()) return *parsed->AsDict();
    FuzzPlist reader(data, size);
    return reader.ReadDict(0);
  }

 private:
  static constexpr std::string_view kKeys[] = {"Device", "Function", "Group", "Name", "Param1", "Param2",
                                               "DeviceArray", "Text", "LanguageSelectID", ""};

  FuzzPlist(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool More() const { return at_ < size_; }
  uint8_t Byte() { return More() ? data_[at_++] : 0; }
  std::string Text() {
    size_t length = Byte() % 48;
    std::string out;
    while (length-- && More()) out.push_back(static_cast<char>(Byte()));
    return out;
  }

  PlistDict ReadDict(int depth) {
    PlistDict dict;
    size_t count = Byte() % 8;
    while (count-- && More()) {
      uint8_t k = Byte();
      std::string key = k < sizeof(kKeys) / sizeof(kKeys[0]) * 16 ? std::string(kKeys[k % std::size(kKeys)]) : Text();
      dict.insert_or_assign(std::move(key), ReadValue(depth + 1));
    }
    return dict;
  }

  PlistValue ReadValue(int depth) {
    switch (Byte() % 9) {
      case 0:
        return PlistValue();
      case 1:
        return PlistValue(Byte() & 1 ? true : false);
      case 2: {
        int64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
        return PlistValue(v);
      }
      case 3: {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
        double d = 0;
        static_assert(sizeof(d) == sizeof(bits));
        __builtin_memcpy(&d, &bits, sizeof(d));
        return PlistValue(d);
      }
      case 4:
      case 5:
        return PlistValue(Text());
      case 6: {
        std::string t = Text();
        return PlistValue(PlistData(t.begin(), t.end()));
      }
      case 7: {
        PlistArray array;
        size_t count = Byte() % 6;
        while (count-- && More() && depth < 6) array.push_back(ReadValue(depth + 1));
        return PlistValue(std::move(array));
      }
      default:
        return depth < 6 ? PlistValue(ReadDict(depth)) : PlistValue();
    }
  }

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};
