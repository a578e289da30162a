/*
 * Checks the text parameters that accompany a function in both directions: parsers turn
 * comma-separated text into values and writers turn values back into text. The structured parsers
 * answer an empty optional for incomplete text, while the simple helpers fall back to 0, false or
 * an empty string. The calls are static, so the tests need no setup or order.
 */
#include <gtest/gtest.h>

#include "FunctionParam.h"

// An empty part and an index past the end both give an empty string; only PartCount tells them
// apart.
TEST(FunctionParam, SplitsLikeThePlatform) {
  EXPECT_EQ(FunctionParam::PartCount(""), 1);
  EXPECT_EQ(FunctionParam::PartCount("a,"), 2);
  EXPECT_EQ(FunctionParam::PartCount("a,,b"), 3);
  EXPECT_EQ(FunctionParam::PartAt("a,,b", 2), "b");
  EXPECT_EQ(FunctionParam::PartAt("a,,b", 1), "");
  EXPECT_EQ(FunctionParam::PartAt("a,,b", 3), "");
}

// A leading space and a sign are accepted, reading stops at the first character that is no digit,
// and values beyond 32 bits are held at the nearest limit.
TEST(FunctionParam, LeadingIntegers) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"800", 800}, {" -1", -1}, {"+12x", 12}, {"x12", 0}, {"", 0},
               {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(FunctionParam::IntValue(c.text), c.value) << c.text;
}

TEST(FunctionParam, ClickModifiers) {
  struct Case {
    const char* param;
    uint32_t mask;
  } cases[] = {
      {"", 0},
      {"Shift,Command,", FunctionParam::kShiftFlag | FunctionParam::kCommandFlag},
      {"Control,Command,Option,Shift,", 0x1E0000},
      {"shift,Alt,,Command", FunctionParam::kCommandFlag},  // case and unknown words ignored
  };
  for (const Case& c : cases) EXPECT_EQ(FunctionParam::ClickModifierMask(c.param), c.mask) << c.param;
  // The writer puts a comma after the last word too, which the parser above takes without
  // complaint.
  EXPECT_EQ(FunctionParam::ClickModifierParam(FunctionParam::kShiftFlag | FunctionParam::kControlFlag),
            "Control,Shift,");
  EXPECT_EQ(FunctionParam::ClickModifierParam(0), "");
}

TEST(FunctionParam, KeyStroke) {
  auto copy = FunctionParam::ParseKeyStroke("1048576,8");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->modifierFlags, FunctionParam::kCommandFlag);
  EXPECT_EQ(copy->keyCode, 8);
  EXPECT_FALSE(FunctionParam::ParseKeyStroke("1048576"));
  EXPECT_FALSE(FunctionParam::ParseKeyStroke(""));
  // Both parts are present here, so it is the negative key code that is refused.
  EXPECT_FALSE(FunctionParam::ParseKeyStroke("0,-1"));
  EXPECT_EQ(FunctionParam::KeyStrokeParam(FunctionParam::kCommandFlag, 8), "1048576,8");
}

TEST(FunctionParam, SmartSearch) {
  auto search = FunctionParam::ParseSmartSearch("English,Google,True");
  ASSERT_TRUE(search);
  EXPECT_EQ(search->language, "English");
  EXPECT_EQ(search->engine, "Google");
  EXPECT_TRUE(search->ShowsPanel());
  EXPECT_FALSE(FunctionParam::ParseSmartSearch("English,Google"));
  EXPECT_FALSE(FunctionParam::ParseSmartSearch("English,,False"));
  EXPECT_FALSE(FunctionParam::ParseSmartSearch("English,Google,"));
  // This text parses, but only the exact word "True" shows the panel.
  EXPECT_FALSE(FunctionParam::ParseSmartSearch("English,Google,true")->ShowsPanel());
  EXPECT_EQ(FunctionParam::SmartSearchParam("English", "Finder", false), FunctionParam::kDefaultSmartSearchParam);
}

TEST(FunctionParam, HardwareKeyStrokeAndResolutions) {
  auto key = FunctionParam::ParseHardwareKeyStroke("12,1048576,1,0,2,5");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->keyCode, 12);
  EXPECT_EQ(key->mode, 1);
  EXPECT_EQ(key->tenths, 5);
  EXPECT_EQ(FunctionParam::HardwareKeyStrokeParam(*key), "12,1048576,1,0,2,5");
  EXPECT_FALSE(FunctionParam::ParseHardwareKeyStroke("12,1048576,1,0,2"));

  EXPECT_EQ(FunctionParam::ShowDPIParam({false, true, true, false}), "DPI-800,DPI-1600");
  // The slots stand for 400, 800, 1600 and 2000, whatever the order in the text. "dpi-800" fails
  // the exact match, so slot 1 stays false.
  EXPECT_EQ(FunctionParam::ShowDPISteps("DPI-2000,DPI-400,dpi-800"), (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(FunctionParam::ShowDPIValue("1600"), 1600);
  EXPECT_TRUE(FunctionParam::IsZoomMode("True"));
  EXPECT_FALSE(FunctionParam::IsZoomMode("False"));
  EXPECT_FALSE(FunctionParam::IsZoomMode(""));
}
