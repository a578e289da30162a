#include <gtest/gtest.h>

#include "PlistValue.h"

namespace {

TEST(PlistInPlace, WriteStringLeavesTheSameDictionaryAsAnAssignment) {
  struct Case {
    PlistDict before;
    const char* key;
    const char* value;
  } cases[] = {
      {{}, "Group", "Office"},                                      // missing key
      {{{"Group", "Click"}}, "Group", "Office"},                    // string replaced
      {{{"Group", "a long text that has storage of its own"}}, "Group", ""},
      {{{"Group", 7}, {"Name", "x"}}, "Group", "Office"},          // a number becomes a string
      {{{"Group", PlistDict{{"k", 1}}}}, "Group", "Office"},
  };
  for (const Case& c : cases) {
    PlistDict written = c.before;
    plist::WriteString(written, c.key, c.value);
    PlistDict assigned = c.before;
    assigned.insert_or_assign(c.key, PlistValue(c.value));
    EXPECT_EQ(written, assigned) << c.key << "=" << c.value;
  }
}

TEST(PlistInPlace, AssignInPlaceLeavesACopyOfTheSource) {
  const PlistDict source{{"Group", "Browser"}, {"Name", "SmartSearch"}, {"Param1", "English,Wikipedia,False"}};
  const PlistDict befores[] = {
      {},
      {{"Group", "Office"}, {"Name", "Undo"}, {"Param1", ""}},                       // same keys
      {{"Group", 1}, {"Name", PlistArray{}}, {"Param1", PlistDict{}}},                // same keys, other types
      {{"Group", "Office"}, {"Name", "Undo"}, {"Param1", ""}, {"Param2", ""}},       // one key more
      {{"Group", "Office"}, {"Other", "Undo"}, {"Param1", ""}},                      // another key
  };
  for (const PlistDict& before : befores) {
    PlistDict dict = before;
    plist::AssignInPlace(dict, source);
    EXPECT_EQ(dict, source);
  }
}

}  // namespace
