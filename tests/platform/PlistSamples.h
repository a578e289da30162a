#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "PlistValue.h"

// Values that user information may carry, with a name for each.
inline std::vector<std::pair<std::string, PlistValue>> PlistSamples() {
  const PlistDict function{{"Group", "System"}, {"Name", "KeyStroke"}, {"Param1", "1048576,8"}, {"Param2", ""}};
  return {
      {"zero", 0},
      {"one", 1},
      {"minus one", -1},
      {"int32 min", std::numeric_limits<int32_t>::min()},
      {"int32 max", std::numeric_limits<int32_t>::max()},
      {"beyond int32", int64_t{1} << 40},
      {"below int32", -(int64_t{1} << 40)},
      {"int64 min", std::numeric_limits<int64_t>::min()},
      {"int64 max", std::numeric_limits<int64_t>::max()},
      {"real", 0.5},
      {"negative real", -1e300},
      {"true", true},
      {"false", false},
      {"empty string", ""},
      {"string", "Tavrin_Borvale_Func_Action"},
      {"unicode string", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9F\x98\x80"},
      {"data", PlistData{0, 1, 127, 128, 255}},
      {"empty data", PlistData{}},
      {"empty array", PlistArray{}},
      {"mixed array", PlistArray{1, "two", 3.0, false}},
      {"device array", PlistArray{305397776, 305397776, 305397792}},
      {"nested arrays", PlistArray{PlistArray{1, PlistArray{2, PlistArray{}}}, PlistDict{}}},
      {"empty dict", PlistDict{}},
      {"function", PlistDict{{"Function", function}}},
      {"nested dicts", PlistDict{{"a", PlistDict{{"b", PlistDict{{"c", PlistArray{1, PlistDict{{"d", -5}}}}}}}}}},
      {"array of dicts", PlistArray{function, PlistDict{{"", ""}}}},
  };
}

// The samples as one dictionary.
inline PlistDict PlistSampleDict() {
  PlistDict dict;
  for (auto& [name, value] : PlistSamples()) dict.emplace(name, value);
  return dict;
}

// A value with the given number of containers around an integer.
inline PlistValue NestedArrays(int levels) {
  PlistValue v = 7;
  for (int i = 0; i < levels; ++i) v = PlistArray{v};
  return v;
}
