#pragma once

#include <string>

// Search page addresses of the smart-search engines, by the positions of the engine and
// language keys in the catalogue's smart-search tables. The search text follows the prefix.
class SmartSearchAddress {
 public:
  // "http://", host and query path; empty for "Finder" (position 0) and for positions
  // outside the tables.
  static std::string Prefix(int engineIndex, int languageIndex);
};
