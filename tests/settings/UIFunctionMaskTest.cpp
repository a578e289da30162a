#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFunctionMask.h"

using settings::UIFunctionMask;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

UIFunctionMask MaskOf(const Entries& entries) {
  UIFunctionMask mask;
  for (const auto& [group, name] : entries) mask.AddFunctionMask(group, name);
  return mask;
}

struct MaskCase {
  const char* what;
  Entries entries;
  const char* group;
  const char* name;
  bool admitted;
};

const MaskCase kMaskCases[] = {
    {"whole group asked for its All", {{"System", "All"}}, "System", "All", true},
    {"group without entries", {{"System", "All"}}, "Office", "All", false},
    {"whole group admits a member", {{"System", "All"}}, "System", "Sleep", true},
    {"exclusion after All", {{"Media", "All"}, {"Media", "~Mute"}}, "Media", "Mute", false},
    {"exclusion before All", {{"Media", "~Mute"}, {"Media", "All"}}, "Media", "Mute", false},
    {"exclusion leaves the rest", {{"Media", "All"}, {"Media", "~Mute"}}, "Media", "Play", true},
    {"explicit entry beats a later exclusion", {{"Media", "Mute"}, {"Media", "~Mute"}}, "Media", "Mute", true},
    {"explicit entry beats an earlier exclusion", {{"Media", "All"}, {"Media", "~Mute"}, {"Media", "Mute"}}, "Media",
     "Mute", true},
    {"exclusion alone admits nothing", {{"Media", "~Mute"}}, "Media", "Play", false},
    {"single function", {{"Media", "Play"}}, "Media", "Play", true},
    {"single function, another asked for", {{"Media", "Play"}}, "Media", "Mute", false},
    {"All asked of a group with any entry", {{"Media", "Play"}}, "Media", "All", true},
    {"All asked of a group with only an exclusion", {{"Media", "~Mute"}}, "Media", "All", true},
    {"exclusion of another group is ignored", {{"Media", "All"}, {"Office", "~Copy"}}, "Media", "Copy", true},
    {"exclusion names another function", {{"Media", "All"}, {"Media", "~Play"}}, "Media", "Mute", true},
    {"a bare tilde excludes nothing", {{"Media", "All"}, {"Media", "~"}}, "Media", "Mute", true},
    {"groups compare exactly", {{"media", "All"}}, "Media", "Play", false},
    {"All compares exactly", {{"Media", "all"}}, "Media", "Play", false},
    {"empty mask", {}, "Media", "Play", false},
    {"empty mask asked for All", {}, "Media", "All", false},
    {"missing group", {{"Media", "All"}}, "", "Play", false},
    {"missing name", {{"Media", "All"}}, "Media", "", false},
};

}  // namespace

TEST(UIFunctionMask, AdmitsByTheMaskRule) {
  for (const MaskCase& c : kMaskCases) {
    EXPECT_EQ(MaskOf(c.entries).HaveFunctionMask(c.group, c.name), c.admitted) << c.what;
  }
}

TEST(UIFunctionMask, EntriesOfTheWrongShapeAreSkipped) {
  UIFunctionMask mask;
  mask.SetWithArray(PlistArray{
      PlistValue("Media"),
      PlistValue(PlistDict{{"Group", PlistValue("Media")}}),
      PlistValue(PlistDict{{"Group", PlistValue(5)}, {"Name", PlistValue("All")}}),
      PlistValue(PlistDict{{"Group", PlistValue("Media")}, {"Name", PlistValue(PlistArray{})}}),
      PlistValue(PlistDict{{"Group", PlistValue("Media")}, {"Name", PlistValue("~Mute")}}),
  });
  EXPECT_FALSE(mask.HaveFunctionMask("Media", "Play"));
  EXPECT_EQ(mask.GetFuncMaskCount(), 5);
  EXPECT_EQ(mask.GetFunctionGroupAtIndex(0), "");
  EXPECT_EQ(mask.GetFunctionNameAtIndex(1), "");
  EXPECT_EQ(mask.GetFunctionGroupAtIndex(2), "");
  EXPECT_EQ(mask.FindFunctionMaskIndex("Media", "~Mute"), 4);

  mask.AddFunctionMask("Media", "All");
  EXPECT_TRUE(mask.HaveFunctionMask("Media", "Play"));
  EXPECT_FALSE(mask.HaveFunctionMask("Media", "Mute"));
}

TEST(UIFunctionMask, EditsAndLookups) {
  UIFunctionMask mask = MaskOf({{"Click", "Button1"}, {"Media", "All"}, {"Click", "Button1"}});
  EXPECT_EQ(mask.GetFuncMaskCount(), 3);
  EXPECT_EQ(mask.GetFunctionGroupAtIndex(1), "Media");
  EXPECT_EQ(mask.GetFunctionNameAtIndex(1), "All");
  EXPECT_EQ(mask.GetFunctionGroupAtIndex(3), "");
  EXPECT_EQ(mask.GetFunctionNameAtIndex(-1), "");
  EXPECT_EQ(mask.FindFunctionMaskIndex("Click", "Button1"), 0);
  EXPECT_EQ(mask.FindFunctionMaskIndex("Click", "Button2"), -1);
  // A lookup is exact: "All" is an entry like any other here.
  EXPECT_EQ(mask.FindFunctionMaskIndex("Media", "Play"), -1);

  mask.RemoveFunctionMaskAtIndex(0);
  EXPECT_EQ(mask.FindFunctionMaskIndex("Click", "Button1"), 1);
  mask.RemoveFunctionMaskAtIndex(7);
  mask.RemoveFunctionMaskAtIndex(-1);
  EXPECT_EQ(mask.GetFuncMaskCount(), 2);
  EXPECT_EQ(mask.GetArray()[0], PlistValue(PlistDict{{"Group", PlistValue("Media")}, {"Name", PlistValue("All")}}));
}
