#include "PlistValue.h"

#include <gtest/gtest.h>

#include "TestFolder.h"

TEST(PlistValue, RoundTripsEveryType) {
  PlistDict dict;
  dict["b"] = true;
  dict["i"] = -2147418110;
  dict["big"] = int64_t{305397776};
  dict["r"] = 0.5;
  dict["s"] = "Tavrin & <Borvale>";
  dict["d"] = PlistData{1, 2, 255};
  dict["a"] = PlistArray{PlistValue(1), PlistValue("x")};
  dict["n"] = PlistDict{{"k", PlistValue(7)}};
  PlistValue v(dict);
  auto back = PlistValue::FromXml(v.ToXml());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, v);
}

TEST(PlistValue, IntegerConversion) {
  struct Case {
    PlistValue value;
    int64_t expected;
  } cases[] = {
      {PlistValue(12), 12},        {PlistValue("7"), 7},      {PlistValue(" -42"), -42}, {PlistValue("12abc"), 12},
      {PlistValue("abc"), 0},      {PlistValue(""), 0},       {PlistValue(3.9), 3},      {PlistValue(-3.9), -3},
      {PlistValue(true), 1},       {PlistValue(PlistArray{}), 0}, {PlistValue(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.IntValue(), c.expected) << c.value.ToXml();
}

TEST(PlistValue, RejectsMalformedText) {
  for (const char* text : {"", "not xml", "<plist version=\"1.0\"><dict><key>a</key></plist", "<html></html>"}) {
    EXPECT_FALSE(PlistValue::FromXml(text).has_value()) << text;
  }
}

TEST(PlistValue, WriteIsAtomicAndReportsFailure) {
  TestFolder dir;
  std::string path = dir.File("doc.xml");
  ASSERT_TRUE(PlistValue(PlistDict{{"A", PlistValue(1)}}).WriteFile(path));
  auto read = PlistValue::ReadFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Find("A")->IntValue(), 1);
  // A folder that does not exist: no, and nothing left behind.
  EXPECT_FALSE(PlistValue(PlistDict{}).WriteFile(dir.File("missing/doc.xml")));
  // Only the file itself is in the folder: the temporary file was renamed away.
  int count = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.Path())) ++count;
  EXPECT_EQ(count, 1);
}
