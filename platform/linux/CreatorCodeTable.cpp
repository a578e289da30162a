#include "CreatorCodeTable.h"

#include "PlistValue.h"

bool CreatorCodeTable::Load(const std::string& path) {
  codes_.clear();
  const std::optional<PlistValue> root = PlistValue::ReadFile(path);
  const PlistDict* dict = root ? root->AsDict() : nullptr;
  if (!dict) return false;
  for (const auto& [identifier, value] : *dict) {
    const std::string* text = value.AsString();
    const uint32_t code = text ? FourCharCode(*text) : 0;
    if (code != 0) codes_[identifier] = code;
  }
  return true;
}

uint32_t CreatorCodeTable::Lookup(std::string_view identifier) const {
  const auto it = codes_.find(identifier);
  return it == codes_.end() ? 0 : it->second;
}

uint32_t CreatorCodeTable::FourCharCode(std::string_view text) {
  if (text.size() != 4) return 0;
  uint32_t code = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) return 0;
    code = (code << 8) | byte;
  }
  return code;
}
