#include <gtest/gtest.h>

#include <string>

#include "DocumentTestSupport.h"
#include "PenXml.h"
#include "TMouseXml.h"

TEST(PenXml, OnlyModeKeepsEveryOtherDefault) {
  PenXml pen;
  pen.SetWithDic(DictFromXml("<key>Mode</key><string>Relative</string>"));
  EXPECT_EQ(pen.GetMode(), "Relative");
  EXPECT_EQ(pen.GetPressureSensitivity(), 5);
  EXPECT_EQ(pen.GetRelativeSpeed(), 5);
  EXPECT_EQ(pen.GetRawDataType(), 0);
  EXPECT_EQ(pen.GetRelativeSpeedDataType(), 0);
  EXPECT_EQ(pen.GetRelativeSpeedAdjustValue(), 5);
  EXPECT_EQ(pen.GetProfileNumber(), 0);
}

TEST(PenXml, DecimalStringIsReadAndWrittenAsInteger) {
  PenXml pen;
  pen.SetWithDic(DictFromXml("<key>PressureSensitivity</key><string>7</string><key>Tilt</key><true/>"));
  EXPECT_EQ(pen.GetPressureSensitivity(), 7);
  const PlistDict& dic = pen.GetPenDic();
  EXPECT_EQ(dic.at("PressureSensitivity"), PlistValue(7));
  EXPECT_TRUE(dic.at("PressureSensitivity").IsInteger());
  EXPECT_EQ(dic.at("Tilt"), PlistValue(true));  // unknown keys stay
  EXPECT_EQ(dic.at("Mode"), PlistValue("Absolute"));
  EXPECT_TRUE(dic.at("Profile").IsArray());
}

TEST(PenXml, ModeOfWrongTypeOrNilKeepsThePreviousMode) {
  PenXml pen;
  pen.SetMode(std::string_view("Relative"));
  pen.SetMode(nullptr);
  EXPECT_EQ(pen.GetMode(), "Relative");
  pen.SetWithDic(DictFromXml("<key>Mode</key><integer>1</integer>"));
  EXPECT_EQ(pen.GetMode(), "Relative");
}

TEST(PenXml, ButtonCountComesFromTheFirstProfile) {
  PenXml pen;
  pen.SetWithDic(DictFromXml("<key>Profile</key><array>" +
                             ProfileEntry("Global", "T_Global", 0,
                                          ButtonEntry(1, "PenButton", "Click", "Button1") +
                                              ButtonEntry(2, "PenButton", "Click", "Button2") +
                                              ButtonEntry(3, "PenButton", "Pen", "PenEraser")) +
                             ProfileEntry("Paint", "com.example.paint", 1, ButtonEntry(1, "PenButton", "Click", "Button1")) +
                             "</array>"));
  EXPECT_EQ(pen.GetButtonNum(), 3);
  // A dictionary without "Profile" leaves the profiles as they were.
  pen.SetWithDic(DictFromXml("<key>RelativeSpeed</key><integer>9</integer>"));
  EXPECT_EQ(pen.GetProfileNumber(), 2);
  EXPECT_EQ(pen.GetRelativeSpeed(), 9);
}

TEST(PenXml, SettersStoreAsGiven) {
  PenXml pen;
  pen.SetPressureSensitivity(42);
  pen.SetRelativeSpeed(-3);
  const PlistDict& dic = pen.GetPenDic();
  EXPECT_EQ(dic.at("PressureSensitivity"), PlistValue(42));
  EXPECT_EQ(dic.at("RelativeSpeed"), PlistValue(-3));
}

TEST(TMouseXml, WheelFlagsFollowTheFirstProfile) {
  TMouseXml tmouse;
  tmouse.SetWithDic(DictFromXml("<key>Profile</key><array>" +
                                ProfileEntry("Global", "T_Global", 0,
                                             ButtonEntry(1, "TMouseButton", "Click", "Button1") +
                                                 ButtonEntry(1, "TMouseHorizontalScroll", "Scroll2", "ScrollLeftRight")) +
                                ProfileEntry("Other", "com.example.other", 0,
                                             ButtonEntry(1, "TMouseVerticalScroll", "Scroll", "ScrollUp")) +
                                "</array>"));
  EXPECT_TRUE(tmouse.HaveHScroll());
  EXPECT_FALSE(tmouse.HaveVScroll());
  EXPECT_EQ(tmouse.GetButtonNum(), 2);

  // The document is reused for another device whose tablet mouse has no wheel.
  tmouse.SetWithDic(DictFromXml("<key>Profile</key><array>" +
                                ProfileEntry("Global", "T_Global", 0, ButtonEntry(1, "TMouseButton", "Click", "Button1")) +
                                "</array>"));
  EXPECT_FALSE(tmouse.HaveHScroll());
  EXPECT_FALSE(tmouse.HaveVScroll());
}

TEST(TMouseXml, WritesItsKeysButNeverTheDerivedValues) {
  TMouseXml tmouse;
  tmouse.SetWithDic(DictFromXml("<key>VScrollLevel</key><string>3</string><key>Extra</key><string>e</string>"));
  EXPECT_EQ(tmouse.GetVScrollLevel(), 3);
  EXPECT_EQ(tmouse.GetHScrollLevel(), 1);
  tmouse.SetHScrollLevel(2);

  const PlistDict& dic = tmouse.GetTMouseDic();
  std::vector<std::string> keys;
  for (const auto& [key, value] : dic) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Extra", "HScrollLevel", "Mode", "Profile", "RawDataType",
                                            "RelativeSpeed", "RelativeSpeedAdjustValue", "RelativeSpeedDataType",
                                            "VScrollLevel"}));
  EXPECT_EQ(dic.at("HScrollLevel"), PlistValue(2));
  EXPECT_EQ(dic.at("VScrollLevel"), PlistValue(3));
}
