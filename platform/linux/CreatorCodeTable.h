#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Four-character creator codes for applications that have none of their own: a property
// list dictionary of application identifier -> code written as four characters, e.g.
//   <key>org.gimp.GIMP</key><string>GIMP</string>
// so that profiles made for an application's creator code find it on this desktop too.
class CreatorCodeTable {
 public:
  // Replaces the table with the file's entries; false, and an empty table, when the file is
  // missing or not a dictionary. Entries whose value is not a four-character code are skipped.
  bool Load(const std::string& path);
  void Set(std::string identifier, uint32_t code) { codes_[std::move(identifier)] = code; }

  // 0 for an identifier without a code.
  uint32_t Lookup(std::string_view identifier) const;

  // The code of four ASCII characters, the first in the high byte; 0 for any other text.
  static uint32_t FourCharCode(std::string_view text);

 private:
  std::map<std::string, uint32_t, std::less<>> codes_;
};
