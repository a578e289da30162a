/*
 * Mouse and keyboard documents are filled from small XML fragments through SetWithDic, then
 * checked by their getters and by the dictionary they give back. Button counts and feature flags
 * are taken from the first profile alone, whatever later profiles hold.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "KeyboardXml.h"
#include "MouseXml.h"

TEST(MouseXml, MissingSpeedIsFourAndSavedAsFour) {
  MouseXml mouse;
  // The level is given as the text "6" but comes back as the integer 6. The absent speed is filled
  // in with 4 and appears in the saved dictionary too.
  mouse.SetWithDic(DictFromXml("<key>DoubleClickTimeLevel</key><string>6</string>"));
  EXPECT_EQ(mouse.GetCursorSpeed(), 4);
  EXPECT_EQ(mouse.GetDoubleClickTime(), 6);
  const PlistDict& dic = mouse.GetMouseDic();
  EXPECT_EQ(dic.at("CursorSpeed"), PlistValue(4));
  EXPECT_EQ(dic.at("DoubleClickTimeLevel"), PlistValue(6));
}

TEST(MouseXml, FlagsComeFromTheFirstProfileButtons) {
  MouseXml mouse;
  mouse.SetWithDic(DictFromXml(
      "<key>Profile</key><array>" +
      ProfileEntry("Global", "T_Global", 0,
                   ButtonEntry(6, "MouseButton", "Default", "Default",
                               "<key>SubType</key><string>MouseQuickScrollButton</string>") +
                       ButtonEntry(7, "MouseButton", "Mouse", "HardwareKeyStroke",
                                   "<key>SubType</key><string>MouseHardwareMacroKey</string>")) +
      ProfileEntry("Other", "com.example.other", 0, ButtonEntry(1, "MouseDPIButton", "Mouse", "ShowDPI")) +
      "</array>"));
  EXPECT_TRUE(mouse.HaveQuickScroll());
  EXPECT_TRUE(mouse.HaveHardwareMacroKey());
  EXPECT_FALSE(mouse.HaveTurboScroll());
  EXPECT_FALSE(mouse.HaveFlyingScroll());
  // A button of this kind exists only in the second profile, so it sets no flag and does not raise
  // the count of 2.
  EXPECT_FALSE(mouse.HaveDPIButton());
  EXPECT_EQ(mouse.GetButtonNum(), 2);
}

TEST(KeyboardXml, FirstProfileWithoutButtonsCountsNone) {
  KeyboardXml keyboard;
  keyboard.SetWithDic(DictFromXml(
      "<key>RawDataType</key><integer>2</integer><key>Profile</key><array>"
      "<dict><key>ProfileName</key><string>Global</string></dict>" +
      ProfileEntry("A", "com.example.a", 1, ButtonEntry(1, "KeyboardConsumerButton", "Media", "Play")) +
      ProfileEntry("B", "com.example.b", 2, "") + "</array>"));
  EXPECT_EQ(keyboard.GetProfileNumber(), 3);
  // Profile A has a button, but the first profile has no button list, and the count does not move
  // on to the next one.
  EXPECT_EQ(keyboard.GetButtonNum(), 0);
  EXPECT_EQ(keyboard.GetRawDataType(), 2);
  const PlistDict& dic = keyboard.GetKeyboardDic();
  // Only the two keys that were read come back, so no default entry is added.
  EXPECT_EQ(dic.size(), 2u);
}
